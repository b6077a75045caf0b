import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * One line of an ink file: the label, a tab, then strokes separated by ";" and "x,y" points
 * separated by blanks. Empty lines and those that begin with "# " are skipped.
 */
final class Sample {
  static final class Stroke {
    final int[] x;
    final int[] y;

    private Stroke(String text) {
      String[] points = text.trim().split(" +");
      x = new int[points.length];
      y = new int[points.length];
      for (int i = 0; i < points.length; i++) {
        String[] point = splitInTwo(points[i], ",");
        x[i] = Integer.parseInt(point[0]);
        y[i] = Integer.parseInt(point[1]);
      }
    }
  }

  final String label;
  final List<Stroke> strokes = new ArrayList<>();

  private Sample(String line) {
    String[] fields = splitInTwo(line, "\t");
    label = fields[0];
    for (String text : fields[1].split(";", -1)) strokes.add(new Stroke(text));
  }

  static List<Sample> readFile(Path path) throws IOException {
    if (!Files.isReadable(path)) throw new IOException(path + ": cannot be read");
    List<Sample> samples = new ArrayList<>();
    int number = 0;
    for (String line : Files.readAllLines(path)) {
      number++;
      if (line.isEmpty() || line.equals("#") || line.startsWith("# ")) continue;
      try {
        samples.add(new Sample(line));
      } catch (IllegalArgumentException e) {
        throw new IOException(
            path + ":" + number + ": expected a label, a tab and strokes of x,y points", e);
      }
    }
    return samples;
  }

  private static String[] splitInTwo(String text, String separator) {
    String[] parts = text.split(separator, 2);
    if (parts.length != 2 || parts[0].isEmpty()) throw new IllegalArgumentException(text);
    return parts;
  }
}
