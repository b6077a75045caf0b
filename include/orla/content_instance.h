// The entities that the content analyzer finds in a text, and the visitor that tells them apart.
#pragma once

#include <cstdint>
#include <string>

#include "orla/export.h"

namespace HCA {

class ContentInstanceConstVisitor;

// Positions count UTF-16 code units of the analyzed input. Entities of different kinds may overlap,
// and so may two formulas (see ContentAnalyzerResult).
class ORLA_API ContentInstance {
 public:
  virtual ~ContentInstance();
  virtual void accept(ContentInstanceConstVisitor& visitor) const = 0;

  std::uint64_t start = 0;
  std::uint64_t length = 0;
  std::u16string text;  // corrected, so it may be shorter than `length`
};

class ORLA_API ContentInstancePhone : public ContentInstance {
 public:
  void accept(ContentInstanceConstVisitor& visitor) const override;
};

class ORLA_API ContentInstanceEmail : public ContentInstance {
 public:
  void accept(ContentInstanceConstVisitor& visitor) const override;
};

class ORLA_API ContentInstanceMath : public ContentInstance {
 public:
  void accept(ContentInstanceConstVisitor& visitor) const override;
};

class ORLA_API ContentInstanceURL : public ContentInstance {
 public:
  void accept(ContentInstanceConstVisitor& visitor) const override;

  std::u16string url;  // takes the place of `text`, which stays empty
};

// Kinds that a visitor can name but that the analyzer never produces.
class ContentInstanceContact;
class ContentInstanceCalendar;
class ContentInstanceMessage;

// Every visit does nothing unless it is overridden.
class ORLA_API ContentInstanceConstVisitor {
 public:
  virtual ~ContentInstanceConstVisitor();

  virtual void visit(const ContentInstanceContact& contact);
  virtual void visit(const ContentInstanceCalendar& calendar);
  virtual void visit(const ContentInstanceEmail& email);
  virtual void visit(const ContentInstanceMath& math);
  virtual void visit(const ContentInstancePhone& phone);
  virtual void visit(const ContentInstanceURL& url);
  virtual void visit(const ContentInstanceMessage& message);
};

}  // namespace HCA
