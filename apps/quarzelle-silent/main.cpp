// The brick-breaker without sound: it requests none.
#include "apps/start/run.h"

int main(int argc, char** argv) { return quarzelle::run(argc, argv, "Quarzelle V0.24 sans carte son", nullptr); }
