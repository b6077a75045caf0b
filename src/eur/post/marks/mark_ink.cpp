#include "eur/post/marks/mark_ink.h"

#include <cstdlib>

namespace HWR::eurpost {

Travel::Travel(InkView run) {
  for (size_t i = 1; i + 1 < run.size(); ++i) {
    const int dx = run[i].x - run[i - 1].x;
    const int dy = run[i].y - run[i - 1].y;
    (dx > 0 ? right : left) += std::abs(dx);
    (dy > 0 ? down : up) += std::abs(dy);
    upwardSteps += dy <= 0;
  }
}

bool AppendInk(HwrCharHyp& character, InkView pairs) {
  if (character.runCount == 0) return false;
  const int last = character.runCount - 1;
  const InkView run = Run(character, last);
  if (run.empty() || run.data() + run.size() != pairs.data()) return false;
  SetRun(character, {run.data(), run.size() + pairs.size()}, last);
  character.box.Include(BoxOf(pairs));
  return true;
}

void ReturnFirstStroke(HwrCharHyp& mark, HwrCharHyp& previous) {
  const InkView run = Run(mark);
  const auto lift = std::ranges::find_if(run, IsMark);
  if (lift == run.end() || !AppendInk(previous, {run.begin(), lift + 1})) return;
  SetRun(mark, {lift + 1, run.end()});
  mark.box = BoxOf(Run(mark));
}

}  // namespace HWR::eurpost
