/*
 * Null and empty texts are settled first, so strcmp gets two real strings.
 */
#include "ui/same_string.h"

#include <cstring>

bool same_string(const char* a, const char* b) {
  const bool a_empty = a == nullptr || a[0] == '\0';
  const bool b_empty = b == nullptr || b[0] == '\0';
  if (a_empty || b_empty) return a_empty && b_empty;
  return std::strcmp(a, b) == 0;
}
