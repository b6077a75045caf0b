import com.tarvine.android.sdk.handwriting.text.impl.TextRecognizerImpl;
import com.tarvine.android.sdk.handwriting.text.impl.TextRecognizerResultInfo;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;

/** Reads each sample of an ink file, and prints its candidates and where each character lies. */
public final class Recognize {
  private static final String USAGE =
      "usage: Recognize [<option>...] <database> <language code> <ink file>\n"
          + "  --mode <mode>           char, sline, mline (the default) or overlaid\n"
          + "  --type <type>           text (the default), email, url, number, phone ...\n"
          + "  --secondary <database>  an English database beside a Chinese, Japanese or Korean one";

  private static final PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);

  public static void main(String[] args) {
    Map<String, String> options = new HashMap<>();
    options.put("--mode", "mline");
    options.put("--type", "text");
    options.put("--secondary", null);
    int i = 0;
    for (; i + 1 < args.length && options.containsKey(args[i]); i += 2) {
      options.put(args[i], args[i + 1]);
    }
    try {
      if (args.length - i != 3) throw new IllegalArgumentException(USAGE);
      run(args[i], args[i + 1], Path.of(args[i + 2]), options);
    } catch (IOException | IllegalArgumentException e) {
      System.err.println(e.getMessage());
      System.exit(1);
    }
  }

  private static void run(
      String database, String language, Path inkFile, Map<String, String> options)
      throws IOException {
    try (TextRecognizerImpl recognizer = new TextRecognizerImpl()) {
      int code = recognizer.setLanguage(database, options.get("--secondary"), language);
      if (code != 0) {
        throw new IOException("cannot select " + language + " with " + database + ": error " + code);
      }
      if (!recognizer.setRecogMode(options.get("--mode"))) {
        throw new IllegalArgumentException(language + " has no mode " + options.get("--mode"));
      }
      recognizer.setRecogType(options.get("--type"));
      recognizer.setAsyncMode(false);

      for (Sample sample : Sample.readFile(inkFile)) {
        recognizer.removeAllStrokes();
        for (Sample.Stroke stroke : sample.strokes) recognizer.addStroke(stroke.x, stroke.y);
        out.println("  written " + quoted(sample.label));
        code = recognizer.recognize();
        if (code != 0) {
          out.println("  no result: error " + code);
        } else {
          printCandidates(recognizer.getResults());
          printRanges(recognizer.getCharResultInfo());
        }
        out.println();
      }
    }
  }

  private static void printCandidates(String[] candidates) {
    out.print("  read   ");
    for (String candidate : candidates) out.print(" " + quoted(candidate));
    out.println();
  }

  /** Each character of the best candidate, from its first stroke.point to its last. */
  private static void printRanges(TextRecognizerResultInfo info) {
    String text = info == null ? "" : info.getText();
    out.print("  ranges ");
    for (int i = 0; i < text.length(); i++) {
      if (info.getStartStroke(i) < 0) continue; // a space or a line break
      String start = info.getStartStroke(i) + "." + info.getStartPoint(i);
      String end = info.getEndStroke(i) + "." + info.getEndPoint(i);
      out.print(" " + quoted(text.substring(i, i + 1)) + " " + start + "-" + end);
    }
    out.println();
  }

  private static String quoted(String text) {
    return '"' + text.replace("\n", "\\n") + '"';
  }
}
