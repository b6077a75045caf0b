#include "cjk/segment/cuts/korean_bars.h"

#include <algorithm>
#include <cstdlib>

#include "core/text.h"

namespace HWR::segment {
namespace {

constexpr int64_t kBarBonus = 10000;

// The lone stroke that ends a span of several groups.
class LastStroke {
 public:
  LastStroke(const Cut& cut, const SpanTable& spans) : cut_(cut), spans_(spans) {}

  bool IsVerticalCharacter() const {
    if (3 * width_ > height_) return false;
    const bool readsAsBar = IsIn(code_, u"1\\|") || (code_ == u'j' && height_ > 5 * width_) ||
                            IsChecked_l() || IsChecked_Dot() || IsChecked_Colon();
    return readsAsBar && !IsChecked_WideChar() && !IsChecked_LongChar() && !IsChecked_Code() &&
           !IsChecked_WideGap() && !IsChecked_VerticalStroke();
  }

  bool IsSmallCharacter() const {
    if (3 * height_ > width_) return false;
    const bool readsAsBar = IsIn(code_, u",-") || IsChecked_SmallDot();
    const int distance = box_.MinX - line_.groups[cut_.span.first].box.MaxX;
    return readsAsBar && !IsChecked_LongStroke() && !IsChecked_Hyphen() &&
           10 * distance <= 13 * line_.coreHeight;
  }

 private:
  // What else may be a bar.

  // An "l", unless it stands over or under one of the next two groups.
  bool IsChecked_l() const { return code_ == u'l' && !IsRectInRect(1) && !IsRectInRect(2); }

  bool IsChecked_Dot() const { return code_ == u'.' && (Has(1) || IsNoFullStop()); }

  // A ":" or "!" that keeps much closer to what it follows.
  bool IsChecked_Colon() const {
    return Has(1) && IsIn(code_, u":!") && GapAfter() > 6 * std::abs(gapBefore_);
  }

  // A "." that is close or low, and not under the next group.
  bool IsChecked_SmallDot() const {
    if (code_ != u'.') return false;
    if (!Has(1)) return IsNoFullStop();
    const RectHcr& next = Group(1).box;
    return gapBefore_ <= height_ >> 1 || (box_.MaxY - before_.MinY >= before_.Height() >> 2 &&
                                          (next.MinX >= box_.MinX || next.MaxX <= box_.MaxX));
  }

  // At the end of the line: too large for one, or too high and too close.
  bool IsNoFullStop() const {
    return 5 * std::max(width_, height_) >= line_.coreHeight ||
           (5 * (before_.MaxY - box_.MinY) >= before_.Height() &&
            gapBefore_ <= std::min(width_, height_));
  }

  // What speaks against a bar. Each of these needs two more groups behind it.

  // A flat stroke follows: the two may begin a character.
  bool IsChecked_WideChar() const {
    if (!IsFollowedByLoneStroke()) return false;
    const stTemplatePreSegHcr& next = Group(1);
    return next.width >= 4 * next.height ||
           (next.width > 2 * next.height && Group(2).box.MinX - next.box.MaxX > 10 * GapAfter());
  }

  // Another stem follows closely.
  bool IsChecked_LongChar() const {
    return IsFollowedByStem() && GapAfter() < std::max(Group(1).height, height_) >> 1;
  }

  // It stands between letters or digits.
  bool IsChecked_Code() const {
    return Has(2) && IsAsciiAlnum(BestCode(-1)) && IsAsciiAlnum(BestCode(1));
  }

  // It keeps much closer to the several strokes that follow.
  bool IsChecked_WideGap() const {
    return Has(2) && Group(1).strokeNum > 1 && gapBefore_ >= 5 * GapAfter();
  }

  // It is the stem of a letter that the next stroke completes.
  bool IsChecked_VerticalStroke() const {
    if (!IsFollowedByLoneStroke() || Group(-1).strokeNum != 1) return false;
    const char16_t withNext = spans_.Result({group_, 2}).codes[0];
    return gapBefore_ > 6 * GapAfter() ||
           (gapBefore_ > 3 * GapAfter() && IsIn(withNext, u"BDPpKk"));
  }

  // A stem follows that reaches well below it.
  bool IsChecked_LongStroke() const {
    return IsFollowedByStem() && 5 * (Group(1).box.MaxY - box_.MinY) > 2 * Group(1).height;
  }

  // A "-" between digits, or letters that look like digits.
  bool IsChecked_Hyphen() const {
    const auto isDigit = [](char16_t code) { return IsAsciiDigit(code) || IsIn(code, u"oslz"); };
    return Has(2) && code_ == u'-' && isDigit(BestCode(-1)) && isDigit(BestCode(1));
  }

  // Groups are counted from the stroke's own.
  bool Has(int offset) const { return group_ + offset < line_.GroupNum(); }
  const stTemplatePreSegHcr& Group(int offset) const { return line_.groups[group_ + offset]; }
  char16_t BestCode(int offset) const { return spans_.Result({group_ + offset, 1}).codes[0]; }
  int GapAfter() const { return Group(1).box.MinX - box_.MaxX; }

  bool IsRectInRect(int offset) const {
    return Has(offset) && Group(offset).box.MinX <= box_.MinX && Group(offset).box.MaxX > box_.MaxX;
  }
  bool IsFollowedByLoneStroke() const { return Has(2) && Group(1).strokeNum == 1; }
  bool IsFollowedByStem() const {
    return IsFollowedByLoneStroke() && Group(1).height >= 3 * Group(1).width;
  }

  const Cut& cut_;
  const SpanTable& spans_;
  const LineLayout& line_ = cut_.layout;
  const int group_ = cut_.span.Last();
  const RectHcr& box_ = Group(0).box;
  const RectHcr& before_ = cut_.boxBeforeJoin;
  const int width_ = static_cast<int16_t>(box_.Width());
  const int height_ = static_cast<int16_t>(box_.Height());
  const int gapBefore_ = box_.MinX - before_.MaxX;
  const char16_t code_ = BestCode(0);
};

bool HasWideInnerGap(const Cut& cut) {
  const Groups groups = cut.layout.groups;
  for (int group = cut.span.first; group < cut.span.Last(); ++group) {
    const int gap = groups[group + 1].box.MinX - groups[group].box.MaxX;
    if (5 * gap > 4 * cut.layout.coreHeight) return true;
  }
  return false;
}

}  // namespace

void ExceptionalProcessForOneStroke(const Cut& cut, const SpanTable& spans,
                                    std::span<int64_t> cutScores) {
  if (cut.span.count < 2 || cut.layout.groups[cut.span.Last()].strokeNum != 1) return;

  // One far stroke cannot turn a poor character into an excellent one.
  int64_t& score = cutScores.back();
  const int64_t withoutStroke = cutScores[cutScores.size() - 2];
  if (score > 250000 && withoutStroke < -40000 && HasWideInnerGap(cut)) {
    score = withoutStroke;
    return;
  }

  const LastStroke stroke(cut, spans);
  if (stroke.IsVerticalCharacter() || stroke.IsSmallCharacter()) score += kBarBonus;
}

}  // namespace HWR::segment
