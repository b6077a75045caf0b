package com.tarvine.android.sdk.handwriting.text.impl;

/**
 * A recognizer that owns its native handle. Each method is the call of like name in {@code
 * orla/recognition_text.h}, which gives the arguments, result codes and threading rules.
 */
public class TextRecognizerImpl implements AutoCloseable {
  /** Hears of the end of each asynchronous request, on that request's own thread. */
  public interface TextRecognizerImplListener {
    /** {@code error} is 0 for success, and {@code reserved} is always 0. */
    void onRecognize(int error, int reserved);
  }

  private final TextRecognizerLib lib = new TextRecognizerLib();
  private final long handle = lib.ZEKT_Init();

  public int setLanguage(String mainPath, String subPath, String code) {
    return lib.ZEKT_SetLanguage(handle, mainPath, subPath, code);
  }

  public int setLanguage(byte[] mainData, byte[] subData, String code) {
    return lib.ZEKT_SetLanguage(handle, mainData, subData, code);
  }

  public int setUserDictionary(String... words) {
    return lib.ZEKT_SetUserDictionary(handle, words);
  }

  public void setRecogType(String type) {
    lib.ZEKT_SetRecogType(handle, type);
  }

  public boolean setRecogMode(String mode) {
    return lib.ZEKT_SetRecogMode(handle, mode) == 0;
  }

  public void setAsyncMode(boolean on) {
    lib.ZEKT_SetAsyncMode(handle, on);
  }

  public void setStrokeMode(boolean on) {
    lib.ZEKT_SetStrokeMode(handle, on);
  }

  public void setBaseline(int base, int upper) {
    lib.ZEKT_SetBaseline(handle, base, upper);
  }

  public void setListener(TextRecognizerImplListener listener) {
    lib.ZEKT_SetListener(handle, listener);
  }

  public void addStroke(float[] x, float[] y) {
    lib.ZEKT_AddStroke(handle, x, y, x.length);
  }

  public void addStroke(int[] x, int[] y) {
    lib.ZEKT_AddStroke(handle, x, y, x.length);
  }

  public void removeStroke(int index) {
    lib.ZEKT_RemoveStroke(handle, index);
  }

  public void removeAllStrokes() {
    lib.ZEKT_ClearStrokes(handle);
  }

  public int recognize() {
    return lib.ZEKT_Recognize(handle);
  }

  public void stopAsync() {
    lib.ZEKT_SetStopAsync(handle);
  }

  /** The candidates of the last result, best first. */
  public String[] getResults() {
    return lib.ZEKT_GetResultList(handle);
  }

  public TextRecognizerResultInfo getCharResultInfo() {
    return lib.ZEKT_GetCharResultInfo(handle);
  }

  /** Stops and awaits the requests. Later calls do nothing. */
  @Override
  public void close() {
    lib.ZEKT_Release(handle);
  }
}
