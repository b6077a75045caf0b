package com.tarvine.android.sdk.handwriting.text.impl;

import java.lang.ref.Cleaner;
import java.lang.ref.Reference;

/**
 * A recognizer that owns its native handle. Each method is the call of like name in {@code
 * orla/recognition_text.h}, which gives the arguments, result codes and threading rules.
 *
 * <p>{@link #close} frees the native recognizer at once. One that is dropped unclosed is freed some
 * time after the garbage collector finds it unreachable, unless a listener that it still holds
 * refers back to it. Android has no {@link Cleaner} before API level 33, and there only {@code
 * close} frees.
 */
public class TextRecognizerImpl implements AutoCloseable {
  /** Hears of the end of each asynchronous request, on that request's own thread. */
  public interface TextRecognizerImplListener {
    /** {@code error} is 0 for success, and {@code reserved} is always 0. */
    void onRecognize(int error, int reserved);
  }

  private final TextRecognizerLib lib = new TextRecognizerLib();
  private final long handle = lib.ZEKT_Init();
  private final Runnable release = Cleaning.register(this, new Release(lib, handle));

  public int setLanguage(String mainPath, String subPath, String code) {
    try {
      return lib.ZEKT_SetLanguage(handle, mainPath, subPath, code);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public int setLanguage(byte[] mainData, byte[] subData, String code) {
    try {
      return lib.ZEKT_SetLanguage(handle, mainData, subData, code);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public int setUserDictionary(String... words) {
    try {
      return lib.ZEKT_SetUserDictionary(handle, words);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public void setRecogType(String type) {
    try {
      lib.ZEKT_SetRecogType(handle, type);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public boolean setRecogMode(String mode) {
    try {
      return lib.ZEKT_SetRecogMode(handle, mode) == 0;
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public void setAsyncMode(boolean on) {
    try {
      lib.ZEKT_SetAsyncMode(handle, on);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public void setStrokeMode(boolean on) {
    try {
      lib.ZEKT_SetStrokeMode(handle, on);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public void setBaseline(int base, int upper) {
    try {
      lib.ZEKT_SetBaseline(handle, base, upper);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public void setListener(TextRecognizerImplListener listener) {
    try {
      lib.ZEKT_SetListener(handle, listener);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public void addStroke(float[] x, float[] y) {
    try {
      lib.ZEKT_AddStroke(handle, x, y, x.length);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public void addStroke(int[] x, int[] y) {
    try {
      lib.ZEKT_AddStroke(handle, x, y, x.length);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public void removeStroke(int index) {
    try {
      lib.ZEKT_RemoveStroke(handle, index);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public void removeAllStrokes() {
    try {
      lib.ZEKT_ClearStrokes(handle);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public int recognize() {
    try {
      return lib.ZEKT_Recognize(handle);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public void stopAsync() {
    try {
      lib.ZEKT_SetStopAsync(handle);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /** The candidates of the last result, best first. */
  public String[] getResults() {
    try {
      return lib.ZEKT_GetResultList(handle);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  public TextRecognizerResultInfo getCharResultInfo() {
    try {
      return lib.ZEKT_GetCharResultInfo(handle);
    } finally {
      Cleaning.keepAlive(this);
    }
  }

  /** Stops and awaits the requests. Later calls do nothing. */
  @Override
  public void close() {
    release.run();
    // The cleaning action runs once, and a close that comes while it runs elsewhere returns at
    // once: releasing again awaits the end of that release, and finds nothing once it is over.
    lib.ZEKT_Release(handle);
  }

  /** Refers to the handle and never to its recognizer, which could then never become unreachable. */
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
   * Releases the handles of unreachable recognizers on a thread of its own. Where the platform has
   * no {@link Cleaner}, nothing is registered and the recognizers still work.
   */
  private static final class Cleaning {
    private static final Cleaner CLEANER = create();

    private static Cleaner create() {
      try {
        return Cleaner.create();
      } catch (LinkageError absent) {
        return null;
      }
    }

    /** What releases the handle now, and at most once whoever calls it. */
    static Runnable register(Object owner, Runnable release) {
      if (CLEANER == null) return release;
      Cleaner.Cleanable cleanable = CLEANER.register(owner, release);
      return cleanable::clean;
    }

    /**
     * Keeps the recognizer reachable until its call has returned: the collector may otherwise find it
     * unreachable as soon as its handle has been read, and release that handle during the call.
     */
    static void keepAlive(Object owner) {
      if (CLEANER != null) Reference.reachabilityFence(owner);
    }
  }
}
