#include "form5.h"

#include "breaker/common/art.h"

namespace breaker {

void Form5::onLoad() {
    EndScreen::onLoad();
    Picture1.setPicture(card({{"MISSION", 30, true}, {"ÉCHOUÉE", 30, true}, {""}, {"Essayez encore !", 14}}));
}

}  // namespace breaker
