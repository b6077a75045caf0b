// Runs a pattern over a text and keeps, in text order, the matches that are entities of its kind.
#pragma once

#include "hca/text.h"

namespace HCA::HCAUtils {

SpanList findAtomExpressionMatches(Text text, bool equalityObligatory);
SpanList findPhonenumberMatches(Text text);
SpanList findURLMatches(Text text);
SpanList findEmailMatches(Text text);

}  // namespace HCA::HCAUtils
