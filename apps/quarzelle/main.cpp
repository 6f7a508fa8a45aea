// The brick-breaker, with its sounds played through Qt Multimedia.
#include "apps/start/run.h"
#include "toolkit/qt/soundeffects.h"

int main(int argc, char** argv) {
    return quarzelle::run(argc, argv, "Quarzelle V0.24",
                          [] { return std::unique_ptr<tkqt::SoundPlayer>(new tkqt::SoundEffects); });
}
