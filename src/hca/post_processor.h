// Rewrites the look-alike characters of an entity into those that its kind calls for.
#pragma once

#include <cstddef>
#include <string>

#include "hca/text.h"
#include "orla/content_instance.h"

namespace HCA {

// Replaces characters one for one and removes blanks and line feeds; no text grows.
class PostProcessor {
 public:
  static void visit(ContentInstancePhone& phone);
  static void visit(ContentInstanceEmail& email);
  static void visit(ContentInstanceMath& math);
  static void visit(ContentInstanceURL& entity);

  // Only those next to an operator, where an operand is missing.
  static void replaceNotPairedParenthesesByOnes(std::u16string& formula);

  // The length of the scheme name that the text begins with, whatever follows it; else 0.
  static std::size_t get_scheme_length(Text url);

  // A host has no parentheses: they are ones.
  static void url_left_part_postprocessing(std::u16string& url);
};

}  // namespace HCA
