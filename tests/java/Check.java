import java.util.Arrays;
import java.util.Objects;

/** The one assertion that the Java tests need. */
final class Check {
  private Check() {}

  static void equal(Object actual, Object expected) {
    if (!Objects.deepEquals(actual, expected)) {
      throw new AssertionError(
          "got, expected: " + Arrays.deepToString(new Object[] {actual, expected}));
    }
  }
}
