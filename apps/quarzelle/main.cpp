// The brick-breaker.
#include "run.h"

int main(int argc, char** argv) { return quarzelle::run(argc, argv, "Quarzelle V0.24", true); }
