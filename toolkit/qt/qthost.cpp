// SPDX-License-Identifier: GPL-3.0-or-later
#include "qthost.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "formwindow.h"
#include "keptchoices.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/form.h"
#include "toolkit/picture.h"
#include "toolkit/runtime.h"
#include "trace.h"
#include "waylandwindows.h"

namespace tkqt {

namespace {
// Message texts end their lines with CR, as the forms write them.
QString dialogText(const std::string& s) {
    QString t = QString::fromStdString(s);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

// The width a box needs for its title to show whole. Under Wayland Qt draws the title bar
// itself: the title centred on the whole bar and cut where it meets the window's icon, 35 pixels
// from the left, or its three buttons, 77 from the right. Elsewhere the window manager draws
// it, and the box needs nothing more.
int titleRoom(const QString& title) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return 0;
    constexpr int kButtonsSide = 77, kMargin = 8;
    QFont bar = QApplication::font();  // the title is laid out in it and drawn 14 pixels high
    const int laidOut = QFontMetrics(bar).horizontalAdvance(title);
    bar.setPixelSize(14);
    return std::max(laidOut, QFontMetrics(bar).horizontalAdvance(title)) + 2 * kButtonsSide + kMargin;
}

// A message box sizes itself to its text: a row as wide as its title's room widens it.
void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const int room = titleRoom(box.windowTitle());
    if (grid && room > 0)
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
}

void installFrenchTranslations(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::French), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(qt);
    }
}

// Dialogs, menus and tooltips at the same scale as the forms.
void scaleDialogs(Scale scale) {
    QFont font = tk::toQFont(tk::Font{});
    font.setPixelSize(scale.rounded(font.pixelSize()));
    QApplication::setFont(font);
}

// The application's style, with the arrow a menu bar shows when its menus do not fit drawn
// here: the style would read its own picture of it without saying the format, and Qt would then
// load every picture format's plugin to guess (a quarter of a megabyte, at the first menu bar).
class HostStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton) return chevron(false);
        if (which == SP_ToolBarVerticalExtensionButton) return chevron(true);
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    // a double chevron pointing right (or down), 16 x 16
    static QIcon chevron(bool down) {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        if (down) {
            p.rotate(90);
            p.translate(0, -16);
        }
        for (int x : {4, 9}) p.drawPolyline(QPolygonF({QPointF(x, 4), QPointF(x + 3.5, 8), QPointF(x, 12)}));
        return QIcon(picture);
    }
};

// The program's name, and its icon at every size the program carries (":/icons/NAME/").
void nameProgram(const char* name) {
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
    const QDir sizes(QStringLiteral(":/icons/%1").arg(name));
    QIcon icon;
    // read by their names' endings: QIcon::addFile would load every picture format's plugin
    // to guess
    for (const QString& file : sizes.entryList(QDir::Files)) {
        const QImage picture = tk::readImage(sizes.filePath(file));
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

// Chance differs from run to run: the generator starts from the clock's nanoseconds.
std::mt19937 seededFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::seed_seq seed{static_cast<std::uint32_t>(ns), static_cast<std::uint32_t>(ns >> 32)};
    return std::mt19937(seed);
}

// The display's refresh period; 60 Hz where the screen does not say.
double refreshPeriodMs() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hz = screen ? screen->refreshRate() : 0;
    return 1000.0 / (hz >= 30 && hz <= 360 ? hz : 60);
}

// Big blocks (pictures, a screen's composed pixels) are mapped on their own and given back to
// the system when freed. Left to itself the C library raises that threshold at the first such
// block freed, and later screens' pixels then stay in the heap after they are gone.
void giveBackBigBlocks() {
#if defined(__GLIBC__)
    constexpr int kMapFrom = 128 * 1024;  // the library's own starting threshold, kept fixed
    mallopt(M_MMAP_THRESHOLD, kMapFrom);
#endif
}

const QString kWindowKey = QStringLiteral("fenetre");

// What Qt says while it opens the display, held back: when it fails, the player reads one
// French line instead of Qt's English and an abort.
struct HeldMessage {
    QtMsgType type;
    QString category, text;
};
const char* gOpening = nullptr;  // the program whose display is being opened
std::vector<HeldMessage>* gHeld = nullptr;

void whileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        gHeld->push_back({type, QString::fromLatin1(context.category), text});
        return;
    }
    std::fprintf(stderr,
                 "%s : aucun affichage graphique n’a été trouvé ; lancez ce programme dans une "
                 "session graphique.\n",
                 gOpening);
    std::fflush(nullptr);
    std::_Exit(1);
}
}  // namespace

// A frame repaints a few small rectangles (a ball, a racket, a counter). Sent through shared
// memory, each repaint waits first for the display to be done with the previous one: a round
// trip and a second wake-up every frame. Sent in the request itself they cost half as much.
// Someone who set the variable keeps their choice. Then the display is opened, and a failure
// to open it ends the process with one French line.
std::unique_ptr<QApplication> openDisplay(int& argc, char** argv, const char* program) {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    std::vector<HeldMessage> held;
    gOpening = program;
    gHeld = &held;
    const QtMessageHandler before = qInstallMessageHandler(whileOpening);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(before);
    gHeld = nullptr;
    for (const HeldMessage& m : held) {
        const QByteArray category = m.category.toLatin1();
        qt_message_output(m.type, QMessageLogContext(nullptr, 0, nullptr, category.constData()), m.text);
    }
    return app;
}

QtHost::QtHost(QApplication& app, const StartOptions& options)
    : app_(app), random_(seededFromClock()), frames_([this] { return monotonicMs(); }, refreshPeriodMs()) {
    trace::mark("qapplication");
    giveBackBigBlocks();
    QApplication::setStyle(new HostStyle);
    installFrenchTranslations(app_);
    app_.setQuitOnLastWindowClosed(false);
    wayland::keepFixedWindowsUnmaximised();
    clock_.start();
    if (options.name) nameProgram(options.name);
    if (options.fullScreen && options.name) {
        settingsName_ = options.name;
        windowMode_ =
            options.windowed || KeptChoices(KeptChoices::fileFor(settingsName_)).flag(kWindowKey, false);
        app_.installEventFilter(this);
    }
    scale_ = modeScale();
    scaleDialogs(scale_);
    frames_.setPainter([this] { return paintWindows(); });
    trace::mark("host");
}

QtHost::~QtHost() {
    for (auto& [form, window] : windows_) delete window;
}

void QtHost::setSoundPlayer(std::unique_ptr<SoundPlayer> player) { sound_ = std::move(player); }

// Whole pixels while they fill about three quarters of the screen's height (a 1920 x 1080
// screen keeps its 2, 74 %); below that the largest fraction that fits, so that a 1366 x 768
// laptop shows the screen 1.92 times rather than once.
Scale QtHost::scaleFor(QSize screen) {
    const int whole = std::max(1, std::min(screen.width() / 640, screen.height() / 400));
    if (400 * whole * 10 >= screen.height() * 7) return whole;
    if (screen.width() * 400 < screen.height() * 640) return Scale(screen.width(), 640);
    return Scale(screen.height(), 400);
}

// A window keeps whole pixels: it leaves the rest of the screen to other windows.
int QtHost::windowScaleFor(QSize available) {
    const int titleBar = 48;  // room left for the window manager's title bar
    return std::max(1, std::min(available.width() / 640, (available.height() - titleBar) / 400));
}

Scale QtHost::modeScale() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    return windowMode_ ? Scale(windowScaleFor(screen->availableGeometry().size()))
                       : scaleFor(screen->geometry().size());
}

// ---------------------------------------------------------------- window mode

void QtHost::setWindowMode(bool windowed) {
    if (windowed == windowMode_) return;
    windowMode_ = windowed;
    pointer_.left();
    keepWindowMode();
    const Scale scale = modeScale();
    if (scale != scale_) {
        scale_ = scale;
        scaleDialogs(scale_);
    }
    for (auto& [form, window] : windows_) {
        window->setMode(scale_, windowMode_);
        if (!window->isVisible()) continue;
        window->syncAll();
        window->bringForward();
        // a confined pointer follows the playfield to its new place
        QTimer::singleShot(0, window, [window = window] { window->keepPointerInside(); });
    }
}

void QtHost::keepWindowMode() const {
    keep(kWindowKey, windowMode_, QStringLiteral("le choix entre fenêtre et plein écran"));
}

void QtHost::keep(const QString& key, bool value, const QString& what) const {
    if (settingsName_.isEmpty()) return;
    const KeptChoices kept(KeptChoices::fileFor(settingsName_));
    if (!kept.setFlag(key, value)) {
        qWarning("%s : %s n’a pas pu être gardé dans %s", qPrintable(settingsName_), qPrintable(what),
                 qPrintable(kept.file()));
    }
}

bool QtHost::keptChoice(const std::string& key, bool fallback) {
    if (settingsName_.isEmpty()) return fallback;
    return KeptChoices(KeptChoices::fileFor(settingsName_)).flag(QString::fromStdString(key), fallback);
}

void QtHost::keepChoice(const std::string& key, bool value) {
    const QString name = QString::fromStdString(key);
    keep(name, value, QStringLiteral("le choix « %1 »").arg(name));
}

// F11 switches while a maximised form is active and no dialog is open.
bool QtHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F11) {
        return QObject::eventFilter(watched, event);
    }
    tk::Form* active = runtime_ ? runtime_->activeForm() : nullptr;
    if (!active || active->WindowState() != tk::windowState::Maximised || runtime_->modalDepth() > 0 ||
        QApplication::activeModalWidget()) {
        return QObject::eventFilter(watched, event);
    }
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) setWindowMode(!windowMode_);
    return true;
}

int QtHost::run(tk::Runtime& runtime, tk::Form& first) {
    start(runtime, first);
    const int code = runtime.ended() ? exitCode() : app_.exec();
    if (sound_ && !sound_->letGo(SoundPlayer::kLetGoMs)) {
        std::fflush(nullptr);  // every file was written and closed as the program ended
        std::_Exit(code);
    }
    return code;
}

int QtHost::exitCode() const { return runtime_ && runtime_->failed() ? 1 : 0; }

void QtHost::start(tk::Runtime& runtime, tk::Form& first) {
    runtime_ = &runtime;
    trace::mark("forms-built");
    runtime.dispatch([&] { first.Show(); });
    trace::mark("first-form-shown");
}

FormWindow* QtHost::windowFor(tk::Form& form) {
    auto it = windows_.find(&form);
    if (it != windows_.end()) return it->second;
    auto* w = new FormWindow(form, frames_, pointer_, scale_, windowMode_);
    w->setUnlistedTitle(unlistedTitle_);
    windows_[&form] = w;
    return w;
}

QWidget* QtHost::dialogParent() const {
    if (runtime_ && runtime_->activeForm()) {
        auto it = windows_.find(runtime_->activeForm());
        if (it != windows_.end() && it->second->isVisible()) return it->second->dialogParent();
    }
    return nullptr;
}

// ---------------------------------------------------------------- windows

void QtHost::formShown(tk::Form& form) {
    FormWindow* w = windowFor(form);
    w->syncAll();
    if (form.WindowState() == tk::windowState::Maximised) w->showMaximisedForm();
    else w->showAtDesignedPlace();
    w->bringForward();
}

void QtHost::formHidden(tk::Form& form) {
    pointer_.left();
    auto it = windows_.find(&form);
    if (it != windows_.end()) it->second->hideAndRelease();
}

void QtHost::formChanged(tk::Form& form) {
    auto it = windows_.find(&form);
    if (it != windows_.end()) it->second->scheduleSync();
}

void QtHost::controlChanged(tk::Control& control) {
    auto it = windows_.find(&control.form());
    if (it != windows_.end()) it->second->syncControl(control);
}

void QtHost::repaintNow(tk::Form& form) {
    auto it = windows_.find(&form);
    if (it != windows_.end()) it->second->repaintCanvas(true);
}

// ---------------------------------------------------------------- dialogs

tk::msg::Answer QtHost::msgBox(const std::string& prompt, tk::msg::Style style, const std::string& title) {
    QMessageBox box(dialogParent());
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(dialogText(prompt));
    const tk::msg::Style buttons = tk::msg::buttons(style), icon = tk::msg::icon(style);
    if (icon == tk::msg::Critical) box.setIcon(QMessageBox::Critical);
    if (icon == tk::msg::Information) box.setIcon(QMessageBox::Information);
    if (icon == tk::msg::Question) box.setIcon(QMessageBox::Question);
    if (icon == tk::msg::Exclamation) box.setIcon(QMessageBox::Warning);
    if (buttons == tk::msg::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    makeRoomForTitle(box);
    const int answer = modal([&] { return box.exec(); });
    if (buttons == tk::msg::YesNo) return answer == QMessageBox::Yes ? tk::msg::Yes : tk::msg::No;
    return tk::msg::Ok;
}

std::string QtHost::inputBox(const std::string& prompt, const std::string& title) {
    QInputDialog box(dialogParent());
    box.setWindowTitle(QString::fromStdString(title));
    box.setLabelText(dialogText(prompt));
    box.setMinimumWidth(titleRoom(box.windowTitle()));
    const bool ok = modal([&] { return box.exec() == QDialog::Accepted; });
    return ok ? box.textValue().toStdString() : std::string();
}

bool QtHost::colorDialog(tk::Colour& colour) {
    const QColor chosen = modal([&] { return QColorDialog::getColor(tk::toQColor(colour), dialogParent()); });
    if (!chosen.isValid()) return false;
    colour = tk::fromQRgb(chosen.rgb());
    return true;
}

// ---------------------------------------------------------------- time and chance

double QtHost::secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

double QtHost::monotonicMs() { return clock_.nsecsElapsed() / 1e6; }

// A timer shorter than a frame ticks on the frame clock; the others on a clock of their own.
void QtHost::timerChanged(tk::Timer& timer) {
    if (frames_.pace(timer)) {
        if (auto q = timers_.find(&timer); q != timers_.end()) q->second->stop();
        return;
    }
    QTimer*& q = timers_[&timer];
    if (!q) {
        q = new QTimer(this);
        q->setTimerType(Qt::PreciseTimer);
        tk::Timer* t = &timer;
        // ticks go on while a modal box is open; a form that must stand still then checks
        // the runtime's modal depth itself
        connect(q, &QTimer::timeout, this, [t] { t->form().deliverTimer(*t); });
    }
    if (timer.running()) q->start(timer.Interval());
    else q->stop();
}

// ---------------------------------------------------------------- frames

bool QtHost::paintWindows() {
    for (auto& [form, window] : windows_) window->paintFrame();
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const auto& w) { return w.second->framePending(); });
}

void QtHost::doEvents() { app_.processEvents(); }

double QtHost::displayFrameMs() { return frames_.periodMs(); }

void QtHost::randomize(double seed) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    random_.seed(static_cast<std::mt19937::result_type>(bits ^ (bits >> 32)));
}

double QtHost::rnd() { return std::generate_canonical<double, 32>(random_); }

// ---------------------------------------------------------------- sound

void QtHost::playSound(const std::string& path) {
    if (sound_) sound_->play(path);
}

void QtHost::stopSound(const std::string& path) {
    if (sound_) sound_->stop(path);
}

// ---------------------------------------------------------------- pointer

bool QtHost::pointerPosition(tk::Form& form, double& x, double& y) {
    auto it = windows_.find(&form);
    if (it == windows_.end()) return false;
    it->second->toTwips(pointer_.where(), x, y);
    return true;
}

void QtHost::confinePointer(tk::Form& form, bool confine) {
    auto it = windows_.find(&form);
    if (it != windows_.end()) it->second->setConfined(confine);
}

// ---------------------------------------------------------------- end

void QtHost::endProgram() {
    if (ending_) return;
    ending_ = true;
    frames_.stop();
    for (auto& [t, q] : timers_) q->stop();
    for (auto& [form, window] : windows_) window->closeForGood();
    app_.exit(exitCode());
}

// A form or a timer that goes takes its window or its clock with it: nothing is left that
// could reach it.
void QtHost::formGone(tk::Form& form) {
    auto it = windows_.find(&form);
    if (it == windows_.end()) return;
    delete it->second;
    windows_.erase(it);
}

void QtHost::timerGone(tk::Timer& timer) {
    frames_.forget(timer);
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    delete it->second;
    timers_.erase(it);
}

}  // namespace tkqt
