// Marks what the shared library exports; every other symbol is hidden.
#pragma once

#define ORLA_API __attribute__((visibility("default")))
