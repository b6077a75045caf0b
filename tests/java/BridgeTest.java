import com.tarvine.android.sdk.handwriting.text.impl.TextRecognizerImpl;
import com.tarvine.android.sdk.handwriting.text.impl.TextRecognizerLib;
import com.tarvine.android.sdk.handwriting.text.impl.TextRecognizerResultInfo;
import java.lang.reflect.Field;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.BooleanSupplier;
import java.util.function.Consumer;

/** Drives every native in a real virtual machine. Lone marks need no model, so none is loaded. */
public final class BridgeTest {
  private static final TextRecognizerLib LIB = new TextRecognizerLib();

  /** A Chinese database with no section but its language id. */
  private static byte[] emptyDatabase() {
    ByteBuffer image = ByteBuffer.allocate(64).order(ByteOrder.LITTLE_ENDIAN).putInt(40);
    for (int i = 0; i < 9; i++) image.putInt(44);
    image.putInt(0).put("TARVINE_KQWR".getBytes(StandardCharsets.US_ASCII));
    return image.putInt(Integer.MAX_VALUE).putInt(1).array();
  }

  private static TextRecognizerImpl withDot() {
    TextRecognizerImpl recognizer = new TextRecognizerImpl();
    Check.equal(recognizer.setLanguage(emptyDatabase(), null, "zh_CN"), 0);
    recognizer.setRecogType("number");
    recognizer.addStroke(new float[] {7.5f}, new float[] {-3});
    return recognizer;
  }

  static void checksDatabaseFiles() throws Exception {
    Path file = Files.write(Files.createTempFile("orla", ".db"), emptyDatabase());
    Check.equal(LIB.ZEKT_IsValidDB(file.toString()), true);
    Check.equal(LIB.ZEKT_GetDBVersion(file.toString()), 2147483648L);
    try (TextRecognizerImpl recognizer = new TextRecognizerImpl()) {
      Check.equal(recognizer.setLanguage(file.toString(), null, "ko_KR"), 0);
      Check.equal(recognizer.setRecogMode("overlaid"), false);
    }
    // The version is read without a look at the marker.
    byte[] foreign = emptyDatabase();
    foreign[44] = 't';
    Files.write(file, foreign);
    Check.equal(LIB.ZEKT_IsValidDB(file.toString()), false);
    Check.equal(LIB.ZEKT_GetDBVersion(file.toString()), 2147483648L);
    Files.delete(file);
    Check.equal(LIB.ZEKT_IsValidDB(file.toString()), false);
    Check.equal(LIB.ZEKT_GetDBVersion(file.toString()), -1L);
  }

  /** Paths and names reach the library as UTF-8, whatever characters they hold. */
  static void readsStringsAsUtf8() throws Exception {
    Path folder = Files.createTempDirectory("orla-\uD83D\uDE00-\u00E9\u4E2D");
    Path file = Files.write(folder.resolve("\uD800\uDC00.db"), emptyDatabase());
    Check.equal(LIB.ZEKT_IsValidDB(file.toString()), true);
    Check.equal(LIB.ZEKT_GetDBVersion(file.toString()), 2147483648L);
    try (TextRecognizerImpl recognizer = new TextRecognizerImpl()) {
      Check.equal(recognizer.setLanguage(file.toString(), null, "zh_CN"), 0);

      // A lone surrogate, or a NUL that would cut the path short, has no UTF-8 form: the string is
      // refused like a path that names no file, and the recognizer goes on as before.
      for (String bad : new String[] {"\uD83D", "\uDE00x", "x\uDE00\uD83D", "\u0000"}) {
        String path = file.toString() + bad;
        Check.equal(LIB.ZEKT_IsValidDB(path), false);
        Check.equal(LIB.ZEKT_GetDBVersion(path), -1L);
        Check.equal(recognizer.setLanguage(path, null, "zh_CN"), 29);
        Check.equal(recognizer.setLanguage(file.toString(), path, "zh_CN"), 29);
        Check.equal(recognizer.setLanguage(file.toString(), null, "zh_CN" + bad), 9);
      }
      Check.equal(recognizer.setLanguage(file.toString(), null, "zh_CN"), 0);
    }

    // A type or a mode without a UTF-8 form names none that is known, and is taken like any such
    // name: the default type, and the mode of several lines, which leaves the "string" mode.
    try (TextRecognizerImpl recognizer = withDot()) {
      recognizer.setAsyncMode(false);
      for (String bad : new String[] {"\uD83D", "\uDE00", "\u0000"}) {
        Check.equal(LIB.ZEKT_SetRecogType(handleOf(recognizer), "number" + bad), 0);
        Check.equal(recognizer.setRecogMode("string"), true);
        Check.equal(recognizer.recognize(), 1);
        Check.equal(recognizer.setRecogMode("string" + bad), true);
        Check.equal(recognizer.recognize(), 0);
      }
    }
    Files.delete(file);
    Files.delete(folder);
  }

  private static long handleOf(TextRecognizerImpl recognizer) throws ReflectiveOperationException {
    Field handle = TextRecognizerImpl.class.getDeclaredField("handle");
    handle.setAccessible(true);
    return handle.getLong(recognizer);
  }

  /** Drops a recognizer that has recognized, and gives its handle. */
  private static long droppedAfterRecognizing() throws ReflectiveOperationException {
    TextRecognizerImpl recognizer = withDot();
    recognizer.setAsyncMode(false);
    Check.equal(recognizer.recognize(), 0);
    return handleOf(recognizer);
  }

  /** Collects until `done` holds, for at most 30 seconds. */
  private static boolean collectUntil(BooleanSupplier done) throws Exception {
    long deadline = System.nanoTime() + 30_000_000_000L;
    while (!done.getAsBoolean() && System.nanoTime() < deadline) {
      System.gc();
      Thread.sleep(10);
    }
    return done.getAsBoolean();
  }

  /** A recognizer that nobody closes is released once it is unreachable. */
  static void freesTheRecognizersThatAreDropped() throws Exception {
    long[] handles = new long[20];
    for (int i = 0; i < handles.length; i++) handles[i] = droppedAfterRecognizing();
    collectUntil(
        () -> Arrays.stream(handles).allMatch(handle -> LIB.ZEKT_GetResultCount(handle) == 0));
    for (long handle : handles) Check.equal(LIB.ZEKT_GetResultCount(handle), 0);

    // One that was closed is not released again, and stays usable as a closed one.
    TextRecognizerImpl closed = withDot();
    closed.close();
    closed.close();
    Check.equal(closed.recognize(), 1);
    Check.equal(closed.setRecogMode("sline"), false);
    Check.equal(closed.getResults(), null);
    Check.equal(closed.setUserDictionary("word"), -1);
  }

  /** A recognizer whose request is in its listener, and stays there until `answer` opens. */
  private static TextRecognizerImpl inItsListener(CountDownLatch answer) throws Exception {
    CountDownLatch called = new CountDownLatch(1);
    TextRecognizerImpl recognizer = withDot();
    recognizer.setListener(
        (error, reserved) -> {
          called.countDown();
          try {
            answer.await(60, TimeUnit.SECONDS);
          } catch (InterruptedException stop) {
            Thread.currentThread().interrupt();
          }
        });
    Check.equal(recognizer.recognize(), 0);
    Check.equal(called.await(30, TimeUnit.SECONDS), true);
    return recognizer;
  }

  /** Whether some thread is inside a release. */
  private static boolean releasing() {
    return Thread.getAllStackTraces().values().stream()
        .flatMap(Arrays::stream)
        .anyMatch(
            frame ->
                frame.getClassName().equals(TextRecognizerLib.class.getName())
                    && frame.getMethodName().equals("ZEKT_Release"));
  }

  /**
   * The release of a dropped recognizer waits for its listener, but stops no other: one that is
   * dropped later is released meanwhile, on a releasing thread of its own.
   */
  static void releasesTheDroppedWhileOneWaitsForItsListener() throws Exception {
    CountDownLatch answer = new CountDownLatch(1);
    try {
      long waiting = handleOf(inItsListener(answer));
      Check.equal(collectUntil(BridgeTest::releasing), true);

      long other = droppedAfterRecognizing();
      Check.equal(collectUntil(() -> LIB.ZEKT_GetResultCount(other) == 0), true);
      // Nothing is freed while its listener runs, and everything once it has returned.
      Check.equal(LIB.ZEKT_GetResultCount(waiting), 2);
      answer.countDown();
      Check.equal(collectUntil(() -> LIB.ZEKT_GetResultCount(waiting) == 0), true);
    } finally {
      answer.countDown();
    }
  }

  static void givesEachResultAndOnlyThatResult() {
    try (TextRecognizerImpl recognizer = withDot()) {
      recognizer.setAsyncMode(false);
      recognizer.setBaseline(9, 2);
      Check.equal(recognizer.setUserDictionary("中文", "", null, "人口"), 0);
      Check.equal(recognizer.recognize(), 0);
      Check.equal(recognizer.getResults(), new String[] {".", "·"});

      for (int y : new int[] {0, 900, 50}) recognizer.addStroke(new int[] {0}, new int[] {y});
      recognizer.removeStroke(1);
      Check.equal(recognizer.recognize(), 0);
      Check.equal(recognizer.getResults(), new String[] {":"});
      TextRecognizerResultInfo info = recognizer.getCharResultInfo();
      Check.equal(info.getText(), ":");
      Check.equal(new int[] {info.getPointCount(0), info.getEndStroke(0)}, new int[] {4, 1});

      recognizer.removeAllStrokes();
      Check.equal(recognizer.recognize(), 1);
      Check.equal(recognizer.getResults(), new String[0]);
    }
  }

  static void survivesBadArguments() {
    long handle = LIB.ZEKT_Init();
    Check.equal(LIB.ZEKT_SetLanguage(handle, (String) null, null, null), 9);
    Check.equal(LIB.ZEKT_SetLanguage(handle, (byte[]) null, null, "en_US"), 29);
    Check.equal(LIB.ZEKT_SetLanguage(handle, emptyDatabase(), null, "zh_CN"), 0);
    Check.equal(LIB.ZEKT_SetRecogType(handle, null), 1);
    Check.equal(LIB.ZEKT_SetRecogMode(handle, null), 1);
    Check.equal(LIB.ZEKT_SetUserDictionary(handle, null), -1);
    Check.equal(LIB.ZEKT_SetUserDictionary(handle, new String[] {""}), 1);
    Check.equal(LIB.ZEKT_SetUserDictionary(handle, new String[0]), 0);
    LIB.ZEKT_SetListener(handle, null);
    LIB.ZEKT_SetAsyncMode(handle, false);
    LIB.ZEKT_AddStroke(handle, new int[2], new int[1], 2);
    LIB.ZEKT_AddStroke(handle, null, new float[1], 1);
    Check.equal(LIB.ZEKT_Recognize(handle), 1);
    Check.equal(LIB.ZEKT_GetResult(handle, -1), null);
    Check.equal(LIB.ZEKT_IsValidDB(null), false);

    LIB.ZEKT_Release(handle);
    for (long dead : new long[] {handle, 0, 12345}) {
      LIB.ZEKT_Release(dead);
      LIB.ZEKT_GetWordInfo(dead, 0, null, null, null);
      Check.equal(LIB.ZEKT_Recognize(dead), 1);
      Check.equal(LIB.ZEKT_GetResultCount(dead), 0);
      Check.equal(LIB.ZEKT_GetResultList(dead), null);
      Check.equal(LIB.ZEKT_GetScoreList(dead), null);
      Check.equal(LIB.ZEKT_GenerateAndSave(dead, "a", "b") + LIB.ZEKT_SetUserDictMode(dead, "c"), 0);
    }
  }

  /** The best candidates of a bar, read after setting each type in turn. */
  private static String[] barAfterTypes(TextRecognizerImpl recognizer, String... types) {
    for (String type : types) recognizer.setRecogType(type);
    int[] x = new int[26];
    int[] y = new int[26];
    for (int i = 0; i < x.length; i++) {
      x[i] = 100;
      y[i] = 20 + 4 * i;
    }
    recognizer.addStroke(x, y);
    Check.equal(recognizer.recognize(), 0);
    return recognizer.getResults();
  }

  /** Where the C++ call of like name would set a default, a null type or mode changes nothing. */
  static void keepsTheTypeAndTheModeForNull(Path samples) {
    try (TextRecognizerImpl recognizer = new TextRecognizerImpl()) {
      recognizer.setAsyncMode(false);
      Check.equal(recognizer.setLanguage(samples.resolve("en_US.db").toString(), null, "en_US"), 0);
      String[] asNumber = barAfterTypes(recognizer, "number");
      Check.equal(Arrays.equals(asNumber, barAfterTypes(recognizer, "text")), false);
      Check.equal(barAfterTypes(recognizer, "number", null), asNumber);
      Check.equal(barAfterTypes(recognizer, "number", "text"), barAfterTypes(recognizer, "text"));
    }
    try (TextRecognizerImpl recognizer = withDot()) {
      recognizer.setAsyncMode(false);
      Check.equal(recognizer.setRecogMode("string"), true);
      Check.equal(recognizer.setRecogMode(null), false);
      Check.equal(recognizer.recognize(), 1);
      Check.equal(recognizer.setRecogMode("mline"), true);
      Check.equal(recognizer.recognize(), 0);
    }
  }

  /** Strokes without a point: an array that is empty or null, in either form. */
  private static final List<Consumer<TextRecognizerImpl>> WITHOUT_A_POINT =
      List.of(
          r -> r.addStroke(new int[0], new int[0]),
          r -> r.addStroke(new float[0], new float[0]),
          r -> r.addStroke(new int[] {0}, new int[0]),
          r -> r.addStroke(new int[] {0}, null),
          r -> r.addStroke(new float[] {0}, null),
          r -> r.addStroke(null, new int[] {0}),
          r -> r.addStroke(null, new float[] {0}),
          r -> r.addStroke((int[]) null, null),
          r -> r.addStroke((float[]) null, null));

  /**
   * A stroke or an index that the C++ call refuses is dropped without a word, and the ink stays as
   * it was: none, or the dot that was just read, which is read again. A closed recognizer drops
   * every stroke so.
   */
  static void dropsTheStrokesAndIndicesThatAreRefused() {
    String[] dot = {".", "·"};
    try (TextRecognizerImpl recognizer = new TextRecognizerImpl()) {
      recognizer.setAsyncMode(false);
      Check.equal(recognizer.setLanguage(emptyDatabase(), null, "zh_CN"), 0);
      for (Consumer<TextRecognizerImpl> stroke : WITHOUT_A_POINT) {
        stroke.accept(recognizer);
        Check.equal(recognizer.recognize(), 1);
      }
      recognizer.addStroke(new int[] {0}, new int[] {0});
      Check.equal(recognizer.recognize(), 0);
      Check.equal(recognizer.getResults(), dot);
      for (Consumer<TextRecognizerImpl> stroke : WITHOUT_A_POINT) {
        stroke.accept(recognizer);
        Check.equal(recognizer.recognize(), 0);
        Check.equal(recognizer.getResults(), dot);
      }

      recognizer.removeStroke(1);
      Check.equal(recognizer.recognize(), 0);
      recognizer.removeStroke(0);
      Check.equal(recognizer.recognize(), 1);
    }

    TextRecognizerImpl closed = withDot();
    closed.close();
    for (Consumer<TextRecognizerImpl> stroke : WITHOUT_A_POINT) stroke.accept(closed);
    closed.addStroke(new int[] {0}, new int[] {0});
    Check.equal(closed.recognize(), 1);
  }

  /** Arrays of unequal lengths give the points that have both coordinates, whichever is longer. */
  static void takesThePointsThatHaveBothCoordinates() {
    List<Consumer<TextRecognizerImpl>> lowerDots =
        List.of(
            r -> r.addStroke(new int[] {0, 900}, new int[] {50}),
            r -> r.addStroke(new int[] {0}, new int[] {50, 900}),
            r -> r.addStroke(new float[] {0, 900}, new float[] {50}),
            r -> r.addStroke(new float[] {0}, new float[] {50, 900}));
    try (TextRecognizerImpl recognizer = new TextRecognizerImpl()) {
      recognizer.setAsyncMode(false);
      Check.equal(recognizer.setLanguage(emptyDatabase(), null, "zh_CN"), 0);
      for (Consumer<TextRecognizerImpl> lowerDot : lowerDots) {
        recognizer.addStroke(new int[] {0}, new int[] {0});
        lowerDot.accept(recognizer);
        Check.equal(recognizer.recognize(), 0);
        Check.equal(recognizer.getResults(), new String[] {":"});
        // Two strokes of one point each: two points and two stroke ends, the last at point 0.
        TextRecognizerResultInfo info = recognizer.getCharResultInfo();
        Check.equal(
            new int[] {info.getPointCount(0), info.getEndStroke(0), info.getEndPoint(0)},
            new int[] {4, 1, 0});
      }
    }
  }

  private static String textOf(TextRecognizerImpl recognizer) {
    TextRecognizerResultInfo info = recognizer.getCharResultInfo();
    return info == null ? null : info.getText();
  }

  /**
   * With no candidate the character information is still an object, with an empty text: without a
   * language, after a refused one, without ink, and in a listener given 1.
   */
  static void leavesAnEmptyResultAndNoLanguageAfterARefusedOne() throws Exception {
    try (TextRecognizerImpl recognizer = withDot()) {
      recognizer.setAsyncMode(false);
      Check.equal(textOf(recognizer), "");
      Check.equal(recognizer.recognize(), 0);
      Check.equal(textOf(recognizer), ".");

      // Refused, a language leaves none, the one selected before included.
      Check.equal(recognizer.setLanguage(emptyDatabase(), null, "xx_XX"), 9);
      Check.equal(recognizer.recognize(), 14);
      Check.equal(textOf(recognizer), "");
      Check.equal(recognizer.setUserDictionary("word"), 1);
      Check.equal(recognizer.setLanguage(emptyDatabase(), null, "zh_CN"), 0);
      Check.equal(recognizer.recognize(), 0);
      Check.equal(recognizer.setLanguage(new byte[7], null, "zh_CN"), 29);
      Check.equal(recognizer.recognize(), 14);

      Check.equal(recognizer.setLanguage(emptyDatabase(), null, "zh_CN"), 0);
      recognizer.removeAllStrokes();
      Check.equal(recognizer.recognize(), 1);
      Check.equal(textOf(recognizer), "");

      CompletableFuture<String> heard = new CompletableFuture<>();
      recognizer.setListener((error, reserved) -> heard.complete(error + " " + textOf(recognizer)));
      recognizer.setAsyncMode(true);
      Check.equal(recognizer.recognize(), 0);
      Check.equal(heard.get(), "1 ");
    }
  }

  /** "overlaid" is taken before any language, then fails the requests of one it does not suit. */
  static void takesOverlaidBeforeALanguage(Path samples) {
    try (TextRecognizerImpl recognizer = new TextRecognizerImpl()) {
      recognizer.setAsyncMode(false);
      Check.equal(recognizer.setRecogMode("overlaid"), true);
      Check.equal(recognizer.setLanguage(samples.resolve("en_US.db").toString(), null, "en_US"), 0);
      recognizer.addStroke(new int[] {0, 0}, new int[] {0, 100});
      Check.equal(recognizer.recognize(), 30);
      Check.equal(recognizer.setRecogMode("overlaid"), false);
      Check.equal(recognizer.setRecogMode("mline"), true);
      Check.equal(recognizer.recognize(), 0);
    }
  }

  static void callsBackOnceForEachRequestEvenWhenTheListenerThrows() {
    AtomicInteger calls = new AtomicInteger();
    try (TextRecognizerImpl recognizer = withDot()) {
      recognizer.setStrokeMode(true);
      recognizer.setListener(
          (error, reserved) -> {
            if (calls.incrementAndGet() == 1) throw new IllegalStateException("on purpose");
          });
      for (int i = 0; i < 20; i++) Check.equal(recognizer.recognize(), 0);
      recognizer.stopAsync();
      Check.equal(calls.get(), 20);
    }
  }

  /** A listener reads its own request's result, though the strokes are removed meanwhile. */
  static void readsItsOwnResultInTheListener() throws Exception {
    CountDownLatch entered = new CountDownLatch(1);
    CountDownLatch removed = new CountDownLatch(1);
    CompletableFuture<String[]> results = new CompletableFuture<>();
    CompletableFuture<String> best = new CompletableFuture<>();
    try (TextRecognizerImpl recognizer = withDot()) {
      recognizer.setListener(
          (error, reserved) -> {
            entered.countDown();
            try {
              removed.await();
            } catch (InterruptedException e) {
              Thread.currentThread().interrupt();
            }
            results.complete(recognizer.getResults());
            best.complete(textOf(recognizer));
          });
      Check.equal(recognizer.recognize(), 0);
      Check.equal(entered.await(30, TimeUnit.SECONDS), true);
      recognizer.removeAllStrokes();
      removed.countDown();
      Check.equal(results.get(), new String[] {".", "·"});
      Check.equal(best.get(), ".");
      Check.equal(recognizer.getResults(), new String[0]);
    }
  }

  static void mayBeClosedByItsOwnListener() throws Exception {
    TextRecognizerImpl recognizer = withDot();
    CompletableFuture<String> best = new CompletableFuture<>();
    recognizer.setListener(
        (error, reserved) -> {
          String text = recognizer.getResults()[0];
          recognizer.close();
          best.complete(text);
        });
    Check.equal(recognizer.recognize(), 0);
    Check.equal(best.get(), ".");
  }

  /** A close that meets another one under way returns only when the requests have ended too. */
  static void closesOnlyOnceTheRequestsHaveEnded() throws Exception {
    CountDownLatch answer = new CountDownLatch(1);
    CountDownLatch closed = new CountDownLatch(2);
    TextRecognizerImpl recognizer = inItsListener(answer);
    for (int i = 0; i < 2; i++) {
      Thread closer =
          new Thread(
              () -> {
                recognizer.close();
                closed.countDown();
              });
      closer.start();
    }
    try {
      Thread.sleep(500);
      Check.equal(closed.getCount(), 2L);
    } finally {
      answer.countDown();
    }
    Check.equal(closed.await(30, TimeUnit.SECONDS), true);
  }

  public static void main(String[] arguments) throws Exception {
    checksDatabaseFiles();
    readsStringsAsUtf8();
    freesTheRecognizersThatAreDropped();
    releasesTheDroppedWhileOneWaitsForItsListener();
    givesEachResultAndOnlyThatResult();
    survivesBadArguments();
    keepsTheTypeAndTheModeForNull(Path.of(arguments[0]));
    dropsTheStrokesAndIndicesThatAreRefused();
    takesThePointsThatHaveBothCoordinates();
    leavesAnEmptyResultAndNoLanguageAfterARefusedOne();
    takesOverlaidBeforeALanguage(Path.of(arguments[0]));
    callsBackOnceForEachRequestEvenWhenTheListenerThrows();
    readsItsOwnResultInTheListener();
    mayBeClosedByItsOwnListener();
    closesOnlyOnceTheRequestsHaveEnded();
  }
}
