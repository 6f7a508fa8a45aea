#include "form4.h"

#include "breaker/common/art.h"
#include "breaker/common/datafiles.h"
#include "game.h"

namespace breaker {

void Form4::onLoad() {
    EndScreen::onLoad();
    Picture1.setPicture(card({{"Mission accomplie !", 20, true},
                              {""},
                              {"Le grand ennemi du jeu est terrassé."},
                              {"Pour votre bravoure, vous êtes promu"},
                              {"au grade de général."},
                              {""},
                              {"D'autres aventures vous attendent..."}}));
}

void Form4::onActivate() {
    // without a data directory the victory is not recorded; the game goes on
    touchFile(runtime(), "c:\\quazel\\won" + game_.form6.inp);
    game_.form6.v = -1;
    EndScreen::onActivate();
}

}  // namespace breaker
