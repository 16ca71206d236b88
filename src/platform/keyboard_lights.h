#pragma once
// The keyboard's Num Lock state, where the desktop tells it. On X11 it is read through the
// keyboard extension (XKB): the indicator named "Num Lock". Elsewhere (the offscreen platform, a
// desktop without X) it cannot be known.
#include <QObject>
#include <functional>
#include <optional>

// On or off; nothing when the state cannot be known here.
std::optional<bool> NumLockState();

// Tells `Changed` whenever the keyboard's lock state may have changed: the X server's keyboard
// events (whichever program changed it) and the program regaining the activation.
class KeyboardLightsWatcher : public QObject {
    Q_OBJECT
public:
    explicit KeyboardLightsWatcher(QObject* parent = nullptr);
    ~KeyboardLightsWatcher() override;
    std::function<void()> Changed;

private:
    void notify();
    struct NativeFilter;
    NativeFilter* filter_ = nullptr;
    bool queued_ = false;
};
