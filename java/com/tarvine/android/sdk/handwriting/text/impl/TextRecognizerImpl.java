package com.tarvine.android.sdk.handwriting.text.impl;

import java.lang.ref.Cleaner;
import java.lang.ref.Reference;
import java.util.concurrent.SynchronousQueue;
import java.util.concurrent.TimeUnit;

/**
 * A recognizer that owns its native handle. Each method is the call of like name in {@code
 * orla/recognition_text.h}, which gives the arguments, result codes and threading rules.
 *
 * <p>Where the two differ, the method says so: a null type or mode changes nothing, {@code
 * addStroke} and {@code removeStroke} return nothing, {@code getResults} gives all the candidates
 * at once, and a closed recognizer answers 1, false, null or -1. Paths, language codes, types and
 * modes reach the library in UTF-8, and one that has no UTF-8 form (a lone surrogate, or a NUL) is
 * taken as one that the library does not know.
 *
 * <p>{@link #close} frees the native recognizer at once. One that is dropped unclosed is freed some
 * time after the garbage collector finds it unreachable, unless a listener that it still holds
 * refers back to it. Android has no {@link Cleaner} before API level 33, and there only {@code
 * close} frees.
 *
 * <p>So close each recognizer. The collector does not see the native memory, a third of a
 * megabyte for each recognizer and its database besides, and dropped recognizers start no
 * collection: a loop that drops thousands of them can hold gigabytes while the collector never
 * runs.
 *
 * <p>A release, by {@code close} or after a drop, first awaits the end of the recognizer's
 * requests, a listener that is running included; only a {@code close} from inside a listener does
 * not wait. A dropped recognizer waits for that on a thread of its own, so others are still
 * released; one whose listener never returns is never freed, and keeps that thread. Each such stuck
 * release delays every release queued after it by up to a tenth of a second, the time the cleaner
 * waits for a free releasing thread before it starts another.
 */
public class TextRecognizerImpl implements AutoCloseable {
  /**
   * Hears of the end of each asynchronous request, on that request's own thread. The thread is
   * attached to the virtual machine as a non-daemon thread while the listener runs, so a listener
   * that never returns keeps the virtual machine from exiting when {@code main} returns, though
   * {@link System#exit} still ends it.
   */
  public interface TextRecognizerImplListener {
    /**
     * {@code error} is 0 for a result, which has at least one candidate, or for a request skipped
     * in stroke mode, which has none; 1 when nothing was recognized or the request was stopped; 12
     * when it was stopped before it began; 14 when memory ran out, or something was thrown, though
     * a recognizer's own shortage gives 1. {@code reserved} is always 0.
     *
     * <p>Until it returns, {@link TextRecognizerImpl#getResults} and {@link
     * TextRecognizerImpl#getCharResultInfo} called on this thread give this request's own result,
     * whatever other threads do meanwhile: its candidates with 0, none otherwise.
     *
     * <p>A listener that holds its recognizer to call them, as a lambda that names it, keeps a
     * recognizer that is dropped unclosed from ever being freed: dropping 2,000 such recognizers
     * over en_US.db held more than 2 GB, where listeners that did not hold theirs left about
     * 0.2 GB in all. So close such a recognizer, or let its listener reach it through a weak
     * reference.
     */
    void onRecognize(int error, int reserved);
  }

  private final TextRecognizerLib lib = new TextRecognizerLib();
  private final long handle = lib.ZEKT_Init();
  private final Runnable release = Cleaning.register(this, new Release(lib, handle));

  /**
   * 9 means an unknown code, which leaves no language, or a secondary database that the code does
   * not allow, which keeps the main one. A main database of another language than the code's is
   * refused with 29. The main database is taken first: when the secondary one is then refused (29)
   * or not allowed for the code (9), the language stays selected with its main database alone,
   * which reads and takes user words. Only a Chinese, Japanese or Korean code may have the database
   * of another language, and only of another of these three, whose characters it then reads;
   * "overlaid" with a Chinese code over a Japanese or Korean database is taken, and {@code
   * recognize} then returns 30.
   *
   * <p>An unknown code (9) or a main database that is refused (29) leaves no language at all, not
   * even the one selected before: {@code recognize} then answers 14, and {@code
   * setUserDictionary} 1.
   *
   * <p>Each database is checked as every request would bind it, and one that no request could read
   * is refused with 29: a Chinese, Japanese or Korean database's section table, sections, language
   * and recognition library, and a European database's components, models and settings, over which
   * a decoder is built. The files carry no checksum, so a damaged database may still be taken and
   * then read wrongly: ko_KR.db with bit 5 of byte 64 flipped (its first class code, 0x21 made
   * 0x01) is taken, and "우리 나라" gives 0 with U+0001 in six of its ten candidates.
   */
  public int setLanguage(String mainPath, String subPath, String code) {
    try {
      return lib.ZEKT_SetLanguage(handle, mainPath, subPath, code);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * The same from bytes, which are copied. A null or empty {@code subData} is none, and gives 0
   * also with a code that allows none, as en_US. A {@code subPath}, in the form above, always
   * counts: an empty file is refused with 29, and any path gives 9 where none is allowed.
   */
  public int setLanguage(byte[] mainData, byte[] subData, String code) {
    try {
      return lib.ZEKT_SetLanguage(handle, mainData, subData, code);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * Gives the recognizer the application's own words for the language selected, each string one
   * entry; null and empty strings are skipped, and a string must not hold U+FFFF, which would end
   * its entry there. With no strings at all the list in use is deleted and 0 returned. Otherwise 0
   * means the list is taken, -1 that {@code words} is null (the list in use stays) or that the
   * recognizer is closed, and 1 that the list is refused: with no language selected (none set, or
   * the code or the main database refused; a refused secondary leaves the main one), when every
   * string was skipped, or for what the language refuses. The list in use is dropped first, so a
   * refused list leaves none. A list serves every later request, on any thread, until
   * {@code setLanguage}, {@code close} or the next list. The language that the main database
   * states for itself decides the rest.
   *
   * <p>Chinese keeps words of 1 to 8 UTF-16 units and refuses a list that keeps none or overflows
   * the dictionary's counts. With character bigrams in the database, its lines, but not the mode
   * "char", then favour runs of two or more characters that spell a word, and rank the other
   * candidates a little differently too. Words of one character are never looked up. Capitals A
   * to Z match small letters, and a word that mixes ASCII letters with other characters, digits
   * included, is never found. Japanese and Korean keep the list, but nothing reads it.
   *
   * <p>Elsewhere the list is a vocabulary beside the database's: an entry may be words with single
   * blanks between, its capitals are dropped, and it is found with each word written in small
   * letters, with a first capital or in capitals. An entry of more than 256 units, or one that
   * begins or ends with a blank or has two together, refuses the whole list, as do more than
   * 100,000 nodes of the vocabulary (about 17,700 random words of seven letters) and a list with
   * no entry left. An entry that holds U+0000 or a character that the database has no model for,
   * or a single word that the database knows, is left out.
   */
  public int setUserDictionary(String... words) {
    try {
      return lib.ZEKT_SetUserDictionary(handle, words);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /** A null type keeps the type set before, where the C++ call takes it as "text". */
  public void setRecogType(String type) {
    try {
      lib.ZEKT_SetRecogType(handle, type);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * True when the mode is taken. A null mode is refused with false and keeps the mode set before,
   * where the C++ call takes it as "mline". "overlaid" is taken when the last code given to {@code
   * setLanguage} is Chinese, and before any: a mode stays whatever {@code setLanguage} selects
   * later, so that "overlaid" kept over another language makes {@code recognize} answer 30.
   */
  public boolean setRecogMode(String mode) {
    try {
      return lib.ZEKT_SetRecogMode(handle, mode) == 0;
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * On by default: {@code recognize} then starts a request on a thread of its own and returns at
   * once, and its result is read in the listener, or once the listener has been called. So {@code
   * getResults} right after {@code recognize} gives no candidate, unless this was turned off or an
   * earlier request that is still running publishes first. Off, {@code recognize} returns with the
   * result in place, and no listener is called.
   */
  public void setAsyncMode(boolean on) {
    try {
      lib.ZEKT_SetAsyncMode(handle, on);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * Asynchronous mode only. The ink then keeps growing between asynchronous requests, and each
   * reads only what follows the lines that earlier ones completed; a synchronous {@code recognize}
   * reads the whole ink, and the next stroke starts a new one without the completed lines. A line
   * is completed once a result reads text on a line after it, and a stroke written for it after
   * that is read with the lines that follow, not with its own.
   *
   * <p>Once more than 10 strokes have been added since the last {@code setStrokeMode}, {@code
   * removeAllStrokes} or synchronous {@code recognize} (those of completed lines too; {@code
   * removeStroke} takes one off), each request first waits 300 ms to see whether the pen moves on,
   * and is skipped when a stroke is added meanwhile: its listener gets 0 and reads no candidates.
   * This is judged when the request's thread begins, by the strokes added by then, not when {@code
   * recognize} was called. The first request after stroke mode is turned on or {@code
   * removeAllStrokes} does not wait, nor one that starts when two have been skipped since the last
   * that ran. The request after the last stroke is never skipped.
   */
  public void setStrokeMode(boolean on) {
    try {
      lib.ZEKT_SetStrokeMode(handle, on);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /** Guide lines. No recognizer reads them, so they change no result. */
  public void setBaseline(int base, int upper) {
    try {
      lib.ZEKT_SetBaseline(handle, base, upper);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * The listener hears each request's code, but not which request it was. An exception that it
   * throws is printed on the standard error and dropped, and the request ends as if the listener
   * had returned.
   */
  public void setListener(TextRecognizerImplListener listener) {
    try {
      lib.ZEKT_SetListener(handle, listener);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * Adds a stroke of the points that have both coordinates, the first {@code min(x.length,
   * y.length)}: the values that the longer array holds beyond the other's length are not read.
   * Returns nothing: a stroke that the C++ call refuses with 9, as it refuses one without a point
   * (an array that is empty or null), is dropped whole without a word, and a full ink is not
   * reported either. A refused stroke leaves the ink as it was: right after a recognition, that is
   * the ink just read, which the next {@code recognize} reads again; with no ink, that answers 1. A
   * null array throws nothing, on a closed recognizer too.
   *
   * <p>A point may lie at most 65,534 units right of the ink's leftmost point and below its topmost
   * one, and in Chinese, Japanese and Korean at most 32,766; a line in the other languages is
   * narrower still, as the decoder reads it scaled to the height of its small letters as the engine
   * measures it: to 32 columns of at most 4,096 with HMMs, or to 100 units of at most 65,534 with a
   * recurrent network, so about 128 or 650 times that height. Beyond, the request reads nothing and
   * gives 1, unless, within 65,534 units, the stroke that reaches so far is dropped as noise: in
   * every language, a small stroke far from the others that is written first or last, one whose
   * points lie within 2 units of each other across and down, or within 11 in Chinese, Japanese and
   * Korean. In those three languages that saves only a stroke below or to the right of the others:
   * the 32,766 units are counted from the leftmost and topmost point of the whole ink, the dropped
   * stroke's included.
   */
  public void addStroke(float[] x, float[] y) {
    try {
      lib.ZEKT_AddStroke(handle, x, y, x == null || y == null ? 0 : Math.min(x.length, y.length));
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /** The same in ints. */
  public void addStroke(int[] x, int[] y) {
    try {
      lib.ZEKT_AddStroke(handle, x, y, x == null || y == null ? 0 : Math.min(x.length, y.length));
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /** Returns nothing: an index with no stroke, which the C++ call refuses with 9, does nothing. */
  public void removeStroke(int index) {
    try {
      lib.ZEKT_RemoveStroke(handle, index);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * Erases the result too, for good: a request made before it publishes nothing, though its
   * listener still reads its own result, so {@code getResults} gives no candidate until a request
   * made after it publishes. A {@code setStrokeMode} that switches the mode erases it so too.
   */
  public void removeAllStrokes() {
    try {
      lib.ZEKT_ClearStrokes(handle);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * In asynchronous mode 0 when the request was started: while eight are running, that waits up to
   * three seconds for one to end, and then starts it all the same. Any other code starts nothing
   * and calls no listener: besides those of either mode, 12 while {@code stopAsync}, on another
   * thread, awaits the requests, 14 while {@code close} does, and 1 when no thread can start for
   * the request.
   */
  public int recognize() {
    try {
      return lib.ZEKT_Recognize(handle);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * Stops the running requests and, unless called from a listener, awaits them and their
   * listeners: once it has returned, no listener is called until a request made after it.
   * Meanwhile a {@code recognize} in asynchronous mode, as from a listener, answers 12 and starts
   * nothing, and a synchronous one reads nothing, whatever its ink, and answers 1.
   */
  public void stopAsync() {
    try {
      lib.ZEKT_SetStopAsync(handle);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * The candidates of the last result, best first, which the C++ calls give one at a time; an empty
   * array when there are none.
   */
  public String[] getResults() {
    try {
      return lib.ZEKT_GetResultList(handle);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * The best candidate and its records in one object, or null as {@link
   * TextRecognizerLib#ZEKT_GetCharResultInfo} says, and after {@code close}. With no candidate (no
   * language, no ink, nothing recognized, or in a listener whose request has none) it is still an
   * object, with an empty text and no character.
   */
  public TextRecognizerResultInfo getCharResultInfo() {
    try {
      return lib.ZEKT_GetCharResultInfo(handle);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /**
   * Stops and awaits the requests and their listeners. Once it has returned, no listener is called,
   * whatever a listener did meanwhile. Later calls do nothing, and give 1, false or null, and -1
   * from {@code setUserDictionary}; after {@code Finalize}, the C++ {@code Recognize} answers 14.
   */
  @Override
  public void close() {
    try {
      release.run();
      // The cleaning action runs once, and a close that comes while it runs elsewhere returns at
      // once: releasing again awaits the end of that release, and finds nothing once it is over.
      lib.ZEKT_Release(handle);
    } finally {
      // Until close has returned, the release is its own and never the collector's.
      Cleaning.keepAlive(this);
    }
  }

  /** Refers to the handle and never to its recognizer, which could then never be unreachable. */
  private static final class Release implements Runnable {
    private final TextRecognizerLib lib;
    private final long handle;

    Release(TextRecognizerLib lib, long handle) {
      this.lib = lib;
      this.handle = handle;
    }

    @Override
    public void run() {
      lib.ZEKT_Release(handle);
    }
  }

  /**
   * Releases the handles of unreachable recognizers. Where the platform has no {@link Cleaner},
   * nothing is registered and the recognizers still work.
   *
   * <p>One cleaning thread serves every recognizer, and a release awaits the end of its
   * recognizer's requests, listeners included. So the cleaning thread hands each release to a
   * releasing thread: to the one that is free or becomes free within {@link #PATIENCE_MS}, else to
   * a new one. Releases that keep moving thus run one after another on one thread, and a release
   * that waits for a listener stops no other: while every releasing thread waits, each later
   * release waits out the patience before it gets a thread of its own.
   */
  private static final class Cleaning {
    private static final Cleaner CLEANER = create();
    private static final long PATIENCE_MS = 100;
    private static final long IDLE_SECONDS = 60;
    private static final SynchronousQueue<Runnable> FREE = new SynchronousQueue<>();

    private static Cleaner create() {
      try {
        return Cleaner.create(CleaningThread::new);
      } catch (LinkageError absent) {
        return null;
      }
    }

    /** Tells the cleaner's own thread from one that closes. */
    private static final class CleaningThread extends Thread {
      CleaningThread(Runnable cleans) {
        super(cleans, "orla-cleaner");
      }
    }

    /** What releases the handle now, and at most once whoever calls it. */
    static Runnable register(Object owner, Runnable release) {
      if (CLEANER == null) return release;
      Cleaner.Cleanable cleanable = CLEANER.register(owner, () -> clean(release));
      return cleanable::clean;
    }

    /** A close releases on its own thread, and the cleaner on a releasing one. */
    private static void clean(Runnable release) {
      if (!(Thread.currentThread() instanceof CleaningThread)) {
        release.run();
        return;
      }
      try {
        if (FREE.offer(release, PATIENCE_MS, TimeUnit.MILLISECONDS)) return;
      } catch (InterruptedException stop) {
        Thread.currentThread().interrupt();
      }
      try {
        Thread releasing = new Thread(() -> releaseFrom(release), "orla-release");
        releasing.setDaemon(true);
        releasing.start();
      } catch (OutOfMemoryError noThread) {
        release.run();
      }
    }

    /** Runs the first release and each that is handed over later, until none comes for a while. */
    private static void releaseFrom(Runnable first) {
      try {
        for (Runnable release = first; release != null; ) {
          release.run();
          release = FREE.poll(IDLE_SECONDS, TimeUnit.SECONDS);
        }
      } catch (InterruptedException stop) {
        // Nothing was handed over, so nothing is lost.
      }
    }

    /**
     * Keeps the recognizer reachable until its call has returned: the collector may otherwise find
     * it unreachable as soon as its handle has been read, and release that handle during the call.
     */
    static void keepAlive(Object owner) {
      if (CLEANER != null) Reference.reachabilityFence(owner);
    }
  }
}
