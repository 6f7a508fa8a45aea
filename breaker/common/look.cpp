#include "look.h"

#include "art.h"
#include "toolkit/runtime.h"

namespace breaker {

void fullScreenLook(tk::Form& form, bool hidePointer) {
    form.setBackColor(tk::colours::Black);
    form.setBorderStyle(0);
    form.setWindowState(2);
    form.setShowInTaskbar(false);
    if (hidePointer) {
        form.setMouseIcon(art("pointer_blank.xpm"));
        form.setMousePointer(99);
    }
}

void zoom(tk::Form& form, tk::Image& image, const tk::Picture& picture) {
    const double cx = tk::Runtime::kScreenWidth / 2, cy = tk::Runtime::kScreenHeight / 2;
    image.setStretch(true);
    image.setPicture(picture);
    image.Move(cx, cy, 0, 0);
    image.setVisible(true);
    for (int i = 0; i <= 3000; i += 25) {
        image.Move(cx - i, cy - i, 2 * i, 2 * i);
        form.Refresh();
    }
}

}  // namespace breaker
