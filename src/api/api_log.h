// The recognizer object's log.
#pragma once

#include "platform/log.h"

#define API_LOG(level, ...) ORLA_LOG(level, "OrlaRecognitionTextImpl", __VA_ARGS__)
