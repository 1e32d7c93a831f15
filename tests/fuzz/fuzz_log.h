// The fuzz targets' test of the message log: every failure must leave at least one line.
#pragma once

#include "ui/message_log.h"

inline bool log_is_empty() {
  for (const auto& line : g_log_lines)
    if (line[0]) return false;
  return true;
}
