// The specials of towns 0-3 (the first villages of the valley). Their numbered texts are in
// text library 52.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"

using namespace terms;

namespace {

// Notices posted from a given day, each shown once.
constexpr notice_row kNotices[] = {
    {2, 55, 0, 66, 1},
    {3, 10, 0, 64, 1},
    {4, 25, 0, 67, 1},
};

constexpr find_row kFinds[] = {
    {6, 52, 2, 172},
};

}  // namespace

bool town_specials_0(int16_t special) {
  if (run_row(kNotices) || run_row(kFinds)) return true;
  switch (special) {
    case 1:  // the welcome, shared by the four towns through SDF 0,1
      if (sdf(0, 1) == 0) {
        message(28, 4);
        set_sdf(0, 1, 1);
        if (species_in_party(2) || species_in_party(3)) message(25, 1);
      }
      return true;
    case 5:  // a gift of coins
      if (sdf(0, 5) == 0 && dialog(34, 1, 54, 53) == 2) {
        text(52, 38);
        coins(300);
        set_sdf(0, 5, 1);
      }
      return true;
    case 11:
      if (sdf(0, 16) == 0 && day(10, 0)) {
        message(46, 3);
        set_sdf(0, 16, 1);
      }
      return true;
  }
  return true;
}
