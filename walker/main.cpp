// roamer: the tile-map walker.
#include "host/program_main.h"
#include "host/window.h"
#include "walker/spec.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, walker::Spec(), pc::OpenWindow);
}
