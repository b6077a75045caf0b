/*
 * Lets a visitor handle an entity by its concrete class: `accept` calls back the `visit` overload
 * for that class. The default overloads do nothing, so a visitor overrides only those it needs.
 */
#include "orla/content_instance.h"

namespace HCA {

ContentInstance::~ContentInstance() = default;

// `*this` has the concrete type here, which picks the overload; each class therefore needs its own
// body, though they read alike.
void ContentInstancePhone::accept(ContentInstanceConstVisitor& visitor) const {
  visitor.visit(*this);
}

void ContentInstanceEmail::accept(ContentInstanceConstVisitor& visitor) const {
  visitor.visit(*this);
}

void ContentInstanceMath::accept(ContentInstanceConstVisitor& visitor) const {
  visitor.visit(*this);
}

void ContentInstanceURL::accept(ContentInstanceConstVisitor& visitor) const {
  visitor.visit(*this);
}

ContentInstanceConstVisitor::~ContentInstanceConstVisitor() = default;

void ContentInstanceConstVisitor::visit(const ContentInstanceContact&) {}
void ContentInstanceConstVisitor::visit(const ContentInstanceCalendar&) {}
void ContentInstanceConstVisitor::visit(const ContentInstanceEmail&) {}
void ContentInstanceConstVisitor::visit(const ContentInstanceMath&) {}
void ContentInstanceConstVisitor::visit(const ContentInstancePhone&) {}
void ContentInstanceConstVisitor::visit(const ContentInstanceURL&) {}
void ContentInstanceConstVisitor::visit(const ContentInstanceMessage&) {}

}  // namespace HCA
