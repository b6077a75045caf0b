package com.tarvine.android.sdk.handwriting.text.impl;

/**
 * The native calls of the library, one to one. {@link TextRecognizerImpl} is the convenient way to
 * use them; result codes and threading rules are those of {@code orla/recognition_text.h}.
 *
 * <p>With a handle that is 0 or was released, a call does nothing and gives 1 or null (the result
 * count is 0, and setting a dictionary gives -1). All methods are instance methods, since the
 * library looks for no static ones.
 */
public class TextRecognizerLib {
  static {
    System.loadLibrary("orla");
  }

  /** Creates a recognizer and returns its handle, or 0 when memory runs out. */
  public native long ZEKT_Init();

  /** Stops and awaits the recognizer's requests, and frees it. */
  public native void ZEKT_Release(long handle);

  public native int ZEKT_SetLanguage(long handle, String mainPath, String subPath, String code);

  public native int ZEKT_SetLanguage(long handle, byte[] mainData, byte[] subData, String code);

  /** Gives 1 for a null type, which changes nothing, and 0 for any other. */
  public native int ZEKT_SetRecogType(long handle, String type);

  /** Gives 1 when the mode is refused, and for a null mode, which changes nothing. */
  public native int ZEKT_SetRecogMode(long handle, String mode);

  public native void ZEKT_SetAsyncMode(long handle, boolean on);

  public native void ZEKT_SetStrokeMode(long handle, boolean on);

  public native void ZEKT_SetStopAsync(long handle);

  public native void ZEKT_SetListener(
      long handle, TextRecognizerImpl.TextRecognizerImplListener listener);

  public native void ZEKT_SetBaseline(long handle, int base, int upper);

  public native int ZEKT_Recognize(long handle);

  /**
   * Adds the first {@code count} points of the arrays as one stroke. With a null array, one of
   * fewer elements or a count below 1, the stroke is dropped whole; nothing tells of it.
   */
  public native void ZEKT_AddStroke(long handle, float[] x, float[] y, int count);

  /** The same in ints. */
  public native void ZEKT_AddStroke(long handle, int[] x, int[] y, int count);

  /** An index with no stroke changes nothing. */
  public native void ZEKT_RemoveStroke(long handle, int index);

  public native void ZEKT_ClearStrokes(long handle);

  public native int ZEKT_GetResultCount(long handle);

  /** Gives null when there is no such candidate. */
  public native String ZEKT_GetResult(long handle, int index);

  public native String[] ZEKT_GetResultList(long handle);

  /** Always gives null. */
  public native float[] ZEKT_GetScoreList(long handle);

  /** Does nothing. */
  public native void ZEKT_GetWordInfo(long handle, int index, int[] a, int[] b, int[] c);

  /** Gives null when the best candidate does not have one entry for each of its characters. */
  public native TextRecognizerResultInfo ZEKT_GetCharResultInfo(long handle);

  /** Does nothing and gives 0. */
  public native int ZEKT_GenerateAndSave(long handle, String source, String target);

  /** Does nothing and gives 0. */
  public native int ZEKT_SetUserDictMode(long handle, String mode);

  /** An empty array removes the dictionary. */
  public native int ZEKT_SetUserDictionary(long handle, String[] words);

  /**
   * Gives the sum of the two i32 in the last 8 bytes of the file, or -1 when it cannot be read or
   * has fewer than 8 bytes. The marker of a trailer is not looked at, so any other file gives a
   * number too (a Java source file gave 714,937,528): the version means something only for a file
   * that {@link #ZEKT_IsValidDB} accepts.
   */
  public native long ZEKT_GetDBVersion(String path);

  /**
   * Tells whether the file can be read and ends with a database trailer: whether the marker {@code
   * TARVINE_KQWR} lies 20 bytes before its end. Nothing else is looked at, so a file that passes
   * may still be refused by {@code ZEKT_SetLanguage}, and one that fails may still be taken:
   * en_US.db with its trailer, the last 20 bytes, cut off is taken, and reads "hello world" as
   * before. Only for one that passes does {@link #ZEKT_GetDBVersion} give a version.
   */
  public native boolean ZEKT_IsValidDB(String path);
}
