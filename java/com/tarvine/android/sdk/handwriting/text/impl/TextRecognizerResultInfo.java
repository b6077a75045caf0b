package com.tarvine.android.sdk.handwriting.text.impl;

/**
 * The best candidate, with the first run of strokes that each of its characters was written with.
 * Strokes count from 0 in the order in which they were added, and points from 0 within a stroke. A
 * space or a line break has -1 for its strokes and points, or 0 in stroke mode. In the mode "char"
 * the one character has 0 for its point count, strokes and points. So has, a space or a line break
 * as above, what the decoder of the languages other than Chinese, Japanese and Korean read when it
 * took the strokes in an order that scatters one of its characters over more than eight runs of
 * the ink, as characters written over each other may be: the whole reading where its database is
 * the main one, and beside a Chinese, Japanese or Korean database the English that it read.
 *
 * <p>The getters take the index of a UTF-16 unit of {@link #getText}, from 0 to one below its
 * length, and throw {@link ArrayIndexOutOfBoundsException} for one outside them.
 */
public final class TextRecognizerResultInfo {
  private final char[] text;
  private final int[] pointCounts;
  private final int[] ranges;

  /** Called by the library; {@code ranges} holds four values for each character. */
  public TextRecognizerResultInfo(char[] text, int[] pointCounts, int[] ranges) {
    this.text = text;
    this.pointCounts = pointCounts;
    this.ranges = ranges;
  }

  public String getText() {
    return new String(text);
  }

  /** The points of the run, plus one for each stroke that ends in it. */
  public int getPointCount(int index) {
    return pointCounts[index];
  }

  public int getStartStroke(int index) {
    return ranges[4 * index];
  }

  public int getStartPoint(int index) {
    return ranges[4 * index + 1];
  }

  public int getEndStroke(int index) {
    return ranges[4 * index + 2];
  }

  public int getEndPoint(int index) {
    return ranges[4 * index + 3];
  }
}
