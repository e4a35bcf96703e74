// roamer: the tile-map walker.
#include "host/program_main.h"
#include "host/window.h"
#include "walker/program.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, walker::Program(), pc::OpenWindow);
}
