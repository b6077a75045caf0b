// What the simplified and the traditional Chinese join test share.
#pragma once

#include "cjk/recog/presegment/shared_rules.h"

namespace HWR::cjk::presegment {

enum class ChineseJoin { kNone, kJoined, kJoinedAsLowerLeft };

// Runs the join rules, and lets the candidate join if one holds.
ChineseJoin JoinChinese(BlockScan& scan, bool traditional);

// The rules as the symbol finder's grouping has them; true when the candidate joined.
bool JoinChineseForSymbols(BlockScan& scan, bool traditional);

// So far to the left that it cannot be part of this character.
bool IsFarStroke(const Block& b);

// The last word of both tests.
Verdict PassOrClose(BlockScan& scan);

}  // namespace HWR::cjk::presegment
