#include "actions.h"

#include <QStringList>
#include <Qt>
#include <array>

namespace {
struct KindName {
    ActionKind kind;
    const char* name;
};
constexpr std::array<KindName, 27> KindNames{{
    {ActionKind::Key, "key"},           {ActionKind::Burst, "burst"},       {ActionKind::Modifier, "modifier"},
    {ActionKind::AltKey, "alt"},        {ActionKind::Shortcut, "shortcut"}, {ActionKind::Click, "click"},
    {ActionKind::RightClick, "rclick"}, {ActionKind::DoubleClick, "dclick"}, {ActionKind::Press, "press"},
    {ActionKind::Release, "release"},   {ActionKind::Move, "move"},         {ActionKind::Away, "away"},
    {ActionKind::Minimise, "minimise"}, {ActionKind::Close, "close"},       {ActionKind::TabWalk, "tabwalk"},
    {ActionKind::Wait, "wait"},         {ActionKind::OpenFile, "open"},     {ActionKind::Password, "password"},
    {ActionKind::SplashOk, "splashok"}, {ActionKind::Wheel, "wheel"},      {ActionKind::HoldKey, "hold"},
    {ActionKind::Entry, "entry"},       {ActionKind::AnswerBox, "answer"}, {ActionKind::Geometry, "geometry"},
    {ActionKind::RadioFault, "radiofault"},    {ActionKind::Write, "write"},       {ActionKind::Preview, "preview"},
}};

// Weights of the kinds in a walk: mostly keys and clicks, as a person works, and about a sixth data
// entry.
struct Weighted {
    ActionKind kind;
    int weight;
};
constexpr std::array<Weighted, 27> Weights{{
    {ActionKind::Key, 300},       {ActionKind::Burst, 30},     {ActionKind::Modifier, 25},  {ActionKind::AltKey, 20},
    {ActionKind::Shortcut, 12},   {ActionKind::Click, 250},    {ActionKind::RightClick, 8}, {ActionKind::DoubleClick, 50},
    {ActionKind::Press, 40},      {ActionKind::Release, 30},   {ActionKind::Move, 30},      {ActionKind::Away, 8},
    {ActionKind::Minimise, 4},    {ActionKind::Close, 6},      {ActionKind::TabWalk, 6},    {ActionKind::Wait, 25},
    {ActionKind::OpenFile, 6},    {ActionKind::Password, 8},   {ActionKind::SplashOk, 4},   {ActionKind::Wheel, 30},
    {ActionKind::HoldKey, 10},    {ActionKind::Entry, 200},    {ActionKind::AnswerBox, 20}, {ActionKind::Geometry, 6},
    // A radio that goes silent or keeps refusing part-way, now and then before a write or read.
    {ActionKind::RadioFault, 6},
    // A codeplug written to the radio, as a person does at the end of most sessions.
    {ActionKind::Write, 12},
    // The report looked at before it is printed.
    {ActionKind::Preview, 24},
}};
} // namespace

const std::vector<KeyEntry>& KeyTable()
{
    static const std::vector<KeyEntry> keys{
        {Qt::Key_0, '0', "0"}, {Qt::Key_1, '1', "1"}, {Qt::Key_2, '2', "2"}, {Qt::Key_3, '3', "3"},
        {Qt::Key_4, '4', "4"}, {Qt::Key_5, '5', "5"}, {Qt::Key_6, '6', "6"}, {Qt::Key_7, '7', "7"},
        {Qt::Key_8, '8', "8"}, {Qt::Key_9, '9', "9"}, {Qt::Key_Period, '.', "."}, {Qt::Key_Minus, '-', "-"},
        {Qt::Key_A, 'a', "a"}, {Qt::Key_B, 'B', "B"}, {Qt::Key_X, 'x', "x"}, {Qt::Key_Z, 'Z', "Z"},
        {Qt::Key_Space, ' ', "Space"}, {Qt::Key_Return, '\r', "Enter"}, {Qt::Key_Escape, 0, "Esc"},
        {Qt::Key_Tab, 0, "Tab"}, {Qt::Key_Backtab, 0, "Shift+Tab"}, {Qt::Key_Left, 0, "Left"},
        {Qt::Key_Right, 0, "Right"}, {Qt::Key_Up, 0, "Up"}, {Qt::Key_Down, 0, "Down"}, {Qt::Key_Home, 0, "Home"},
        {Qt::Key_End, 0, "End"}, {Qt::Key_PageUp, 0, "PageUp"}, {Qt::Key_PageDown, 0, "PageDown"},
        {Qt::Key_Delete, 0, "Delete"}, {Qt::Key_Backspace, 0, "Backspace"},
        // The rest of the keyboard (from 31 on, so that saved walks keep their keys).
        {Qt::Key_F1, 0, "F1"}, {Qt::Key_F2, 0, "F2"}, {Qt::Key_F3, 0, "F3"}, {Qt::Key_F4, 0, "F4"},
        {Qt::Key_F5, 0, "F5"}, {Qt::Key_F6, 0, "F6"}, {Qt::Key_F7, 0, "F7"}, {Qt::Key_F8, 0, "F8"},
        {Qt::Key_F9, 0, "F9"}, {Qt::Key_F10, 0, "F10"}, {Qt::Key_F11, 0, "F11"}, {Qt::Key_F12, 0, "F12"},
        {Qt::Key_Insert, 0, "Insert"}, {Qt::Key_1, '1', "KP1", true}, {Qt::Key_5, '5', "KP5", true},
        {Qt::Key_Period, '.', "KP.", true}, {Qt::Key_Enter, '\r', "KPEnter", true},
        {Qt::Key_Eacute, u'\u00e9', "e-acute"}, {Qt::Key_ssharp, u'\u00df', "sharp-s"},
    };
    return keys;
}

const std::vector<KeyEntry>& ShortcutTable()
{
    static const std::vector<KeyEntry> keys{
        {Qt::Key_O, 'o', "Ctrl+O"},      {Qt::Key_S, 's', "Ctrl+S"},        {Qt::Key_P, 'p', "Ctrl+P"},
        {Qt::Key_R, 'r', "Ctrl+R"},      {Qt::Key_W, 'w', "Ctrl+W"},        {Qt::Key_Tab, 0, "Ctrl+Tab"},
        {Qt::Key_Backtab, 0, "Ctrl+Shift+Tab"}, {Qt::Key_PageDown, 0, "Ctrl+PageDown"}, {Qt::Key_PageUp, 0, "Ctrl+PageUp"},
        // The clipboard keys.
        {Qt::Key_C, 'c', "Ctrl+C"}, {Qt::Key_X, 'x', "Ctrl+X"}, {Qt::Key_V, 'v', "Ctrl+V"}, {Qt::Key_Z, 'z', "Ctrl+Z"},
        {Qt::Key_A, 'a', "Ctrl+A"},
    };
    return keys;
}

QString Action::ToText() const
{
    QString name;
    for (const KindName& k : KindNames)
        if (k.kind == kind)
            name = QString::fromLatin1(k.name);
    QString text = QStringLiteral("%1 %2 %3 %4 %5 box=%6 file=%7 cancel=%8")
                       .arg(name).arg(a).arg(b).arg(c).arg(d).arg(box).arg(file).arg(cancelAt);
    // What a person reads: the key or the shortcut by name.
    if ((kind == ActionKind::Key || kind == ActionKind::HoldKey) && a >= 0 && a < int(KeyTable().size()))
        text += QStringLiteral("  # %1").arg(QString::fromLatin1(KeyTable()[a].name));
    if (kind == ActionKind::Shortcut && a >= 0 && a < int(ShortcutTable().size()))
        text += QStringLiteral("  # %1").arg(QString::fromLatin1(ShortcutTable()[a].name));
    if (kind == ActionKind::Burst) {
        QStringList keys;
        for (int k : {a, b, c, d})
            if (k >= 0 && k < int(KeyTable().size()))
                keys << QString::fromLatin1(KeyTable()[k].name);
        text += QStringLiteral("  # %1").arg(keys.join(QLatin1Char(' ')));
    }
    return text;
}

std::optional<Action> Action::FromText(const QString& line)
{
    const QString body = line.section(QLatin1Char('#'), 0, 0).trimmed();
    if (body.isEmpty())
        return std::nullopt;
    const QStringList parts = body.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Action action;
    bool known = false;
    for (const KindName& k : KindNames)
        if (parts[0] == QLatin1String(k.name)) {
            action.kind = k.kind;
            known = true;
        }
    if (!known || parts.size() < 5)
        return std::nullopt;
    action.a = parts[1].toInt();
    action.b = parts[2].toInt();
    action.c = parts[3].toInt();
    action.d = parts[4].toInt();
    for (const QString& part : parts.mid(5)) {
        const int value = part.section(QLatin1Char('='), 1).toInt();
        if (part.startsWith(QLatin1String("box=")))
            action.box = value;
        else if (part.startsWith(QLatin1String("file=")))
            action.file = value;
        else if (part.startsWith(QLatin1String("cancel=")))
            action.cancelAt = value;
    }
    return action;
}

std::vector<Action> GenerateWalk(unsigned long long seed, int count)
{
    std::mt19937_64 random(seed);
    auto below = [&](int n) { return int(random() % std::uint64_t(n)); };
    auto fraction = [&] { return below(FractionScale); };
    int total = 0;
    for (const Weighted& w : Weights)
        total += w.weight;
    const int keys = int(KeyTable().size());
    // Characters a person types into a cell or a box: digits, the point, now and then a letter.
    auto character = [&] { return below(10) < 8 ? below(11) : below(16); };

    std::vector<Action> walk;
    // Most walks start past the splash with a codeplug open; one in eight stays on the splash,
    // and every other one of those closes it first (close box or Alt+F4).
    if (seed % 16 == 7) {
        Action close{ActionKind::Close};
        close.b = int(seed / 16 % 2);
        walk.push_back(close);
    } else if (seed % 8 != 7) {
        // One walk in three meets a radio last written with the locked codeplug: its writes ask
        // for the password.
        Action splash{ActionKind::SplashOk};
        splash.a = seed % 3 == 1 ? 1 : 0;
        walk.push_back(splash);
        Action open{ActionKind::OpenFile};
        open.a = int(seed % 4);
        open.file = open.a + 1;
        walk.push_back(open);
    }
    while (int(walk.size()) < count) {
        int pick = below(total);
        ActionKind kind = Weights[0].kind;
        for (const Weighted& w : Weights) {
            if (pick < w.weight) {
                kind = w.kind;
                break;
            }
            pick -= w.weight;
        }
        Action action{kind};
        action.a = fraction();
        action.b = below(2);
        action.c = fraction();
        action.d = fraction();
        switch (kind) {
        case ActionKind::Key:
            action.a = below(3) == 0 ? character() : below(keys);
            action.b = 0;
            break;
        case ActionKind::Burst:
            action.a = character();
            action.b = below(2) ? character() : -1;
            action.c = below(3) == 0 ? character() : -1;
            action.d = std::array<int, 5>{17, 17, 19, 23, 24}[std::size_t(below(5))]; // Enter, Tab, Up, Down
            break;
        case ActionKind::Modifier: action.a = below(3); break;
        case ActionKind::AltKey: action.a = below(26); break;
        case ActionKind::Shortcut: action.a = below(int(ShortcutTable().size())); break;
        case ActionKind::Away: action.a = below(3); break;
        case ActionKind::Close: action.b = below(2); break;
        case ActionKind::Click:
        case ActionKind::DoubleClick:
        case ActionKind::Press: action.b = below(3); break;
        case ActionKind::TabWalk: action.a = below(2); break;
        case ActionKind::Wait: action.a = 50 + below(750); break;
        case ActionKind::OpenFile: action.a = below(4); break;
        case ActionKind::Password:
            action.a = below(3) == 0 ? 1 : 0;
            action.b = below(4);
            break;
        case ActionKind::Wheel: action.b = std::array<int, 6>{-3, -2, -1, 1, 2, 3}[std::size_t(below(6))]; break;
        case ActionKind::HoldKey:
            action.a = below(10) < 7 ? std::array<int, 7>{17, 19, 20, 21, 22, 23, 24}[std::size_t(below(7))] : below(keys);
            action.b = 300 + below(1200);
            break;
        case ActionKind::Entry: action.b = below(5); break;
        case ActionKind::AnswerBox: action.a = below(4); break;
        case ActionKind::Geometry: action.b = below(3); break;
        case ActionKind::Preview: action.a = below(2); break;
        case ActionKind::RadioFault:
            action.a = below(3);
            action.b = below(48);
            break;
        default: break;
        }
        // The boxes and dialogs the action may raise get a random answer.
        action.box = below(4);
        action.file = below(3) == 0 ? 0 : 1 + below(5);
        if (kind == ActionKind::OpenFile)
            action.file = action.a + 1;
        // Now and then a transfer the action starts is cancelled part-way.
        if (kind == ActionKind::Click || kind == ActionKind::Key || kind == ActionKind::Shortcut)
            action.cancelAt = below(3) == 0 ? 1 + below(1500) : 0;
        walk.push_back(action);
        // A write opens the programming dialog and clicks its Write; two in three are cancelled
        // within the first 0.8 s (the sandbox's radio takes the frames from about 0.3 s to 0.5 s).
        if (kind == ActionKind::Write && int(walk.size()) < count) {
            action.cancelAt = below(3) != 0 ? 1 + below(800) : 0;
            walk.push_back(action);
        }
        // A person looking at the report often moves on to its buttons, sends it away and brings
        // it back (a 0: the active window, an odd c: Tab first).
        if (kind == ActionKind::Preview && below(3) != 0 && int(walk.size()) < count) {
            Action away{ActionKind::Minimise};
            away.a = 0;
            away.c = fraction() | 1;
            away.box = below(4);
            walk.push_back(away);
        }
        // A key held down repeats: a run of the same key.
        if (kind == ActionKind::Key && below(12) == 0)
            for (int n = below(8); n > 0 && int(walk.size()) < count; --n)
                walk.push_back(action);
    }
    walk.resize(std::size_t(count));
    return walk;
}
