#include "walker/services/services.h"

#include <utility>

namespace walker {

Services::Services(pc::Pc& machine, std::vector<uint8_t> dataStore)
    : pc(machine),
      startup(StartupState::Record(machine)),
      programEnd(machine, startup),
      display(machine, programEnd),
      keyboard(machine, startup, programEnd),
      text(programEnd),
      data(std::move(dataStore), programEnd) {
  programEnd.Begin();
}

}  // namespace walker
