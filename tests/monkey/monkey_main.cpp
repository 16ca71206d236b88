// ostrelo_monkey: a seeded random walk of real events over the whole program, checked after every
// action against the invariants any sequence of user actions must keep.
//
//   ostrelo_monkey --seconds 600                 walks seeds 1, 2, ... for ten minutes
//   ostrelo_monkey --seed S --actions N          replays the first N actions of seed S's walk
//   ostrelo_monkey --seed S --actions N --shrink drops actions while the failure persists
//   ostrelo_monkey --replay FILE                 runs a saved action list (one action a line)
//   ostrelo_monkey --desktop ...                 the same on a desktop of its own (Xvfb, openbox)
#include "actions.h"
#include "walker.h"

#include "desktop_session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
// The program's handlers let no error out; one that reaches the event loop fails the walk (I1).
class MonkeyApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Wraps every event delivery so that an exception leaving a handler is recorded through
    // NoteEscapedError instead of ending the process; the walk's checks then report it as a break
    // of I1.
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            NoteEscapedError(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            NoteEscapedError(QStringLiteral("an unknown exception"));
        }
        // Reached only after a caught exception: the event counts as handled, so the event loop
        // and the walk go on.
        return true;
    }
};

// The seed of the walk in progress, kept global because the signal handler cannot reach main's
// locals; main sets it before each generated walk, and a replay leaves it at 0.
unsigned long long gSeed = 0;

// Replaces Qt's default handler, so of all messages only fatal and critical ones are printed to
// stderr, while any message starting "Run-time error" is also counted as an escaped error whatever
// its type.
void OnMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // A run-time error a handler let out is reported as a warning by the event dispatch.
    if (message.startsWith(QLatin1String("Run-time error")))
        NoteEscapedError(message);
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Installed for five crash signals. It prints what is needed to replay the walk, then restores the
// default action and raises the signal again, so the process still dies by that signal with its
// usual exit status.
void OnCrash(int signal)
{
    // Best effort: the walk and its last actions, so the crash can be replayed.
    std::fprintf(stderr, "\nI1 FAILED: signal %d during the walk of seed %llu%s\nLast actions:\n", signal, gSeed,
                 DesktopMode() ? " (on the desktop: --desktop)" : "");
    for (const QString& line : RecentActions())
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    std::fflush(stderr);
    // Without resetting to SIG_DFL first, the raise below would call this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// With these defaults a bare run is one walk of seed 1 with 400 actions: seconds 0 lets main's
// do-while loop run exactly once. seedGiven only decides whether main prints the seed;
// actionsGiven is recorded but not read in this file.
struct Options {
    unsigned long long seed = 1;
    bool seedGiven = false;
    int actions = 400;
    bool actionsGiven = false;
    double seconds = 0;
    bool shrink = false;
    double shrinkSeconds = 300;
    QString replay;
    QString save;
    bool verbose = false;
    bool desktop = false;
    QStringList ignored;
};

void Usage()
{
    std::fprintf(stderr,
                 "usage: ostrelo_monkey [--seed S] [--actions N] [--seconds T] [--shrink] [--shrink-seconds T]\n"
                 "                      [--replay FILE] [--save FILE] [--ignore LIST] [--verbose] [--desktop]\n"
                 "  --seed S        the walk's seed (default 1; with --seconds the first of consecutive seeds;\n"
                 "                  'random' picks one and prints it)\n"
                 "  --actions N     actions per walk (default 400); with --seed alone, replays N actions\n"
                 "  --seconds T     walks seed after seed for T seconds\n"
                 "  --shrink        after a failure, drops actions while the same invariant still fails\n"
                 "  --replay FILE   runs the action list in FILE (as --save or a failure prints it)\n"
                 "  --save FILE     writes the failing (shrunk) action list to FILE\n"
                 "  --ignore I5,I6  counts breaks of these invariants and walks on (to look past known faults)\n"
                 "                  I5=TEXT only the breaks of I5 whose message holds TEXT\n"
                 "  --verbose       prints every action as it is performed\n"
                 "  --desktop       runs the program on xcb under a desktop of its own (Xvfb with openbox)\n"
                 "                  and sends the input through the X server\n");
}

// args[0] is the program's name and is skipped. A flag that takes a value consumes the next
// argument. An unknown flag or a value that does not convert returns none, and main then prints
// the usage and exits with 2.
std::optional<Options> Parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        // Past the last argument next is empty, and an empty string fails the numeric conversions,
        // so "--actions" given last is refused.
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        bool ok = true;
        if (a == QLatin1String("--seed")) {
            o.seedGiven = true;
            // "random" draws a seed below 10^9; main prints it because seedGiven is set.
            if (next == QLatin1String("random"))
                o.seed = QRandomGenerator::global()->bounded(1000000000u);
            else
                o.seed = next.toULongLong(&ok);
            ++i;
        } else if (a == QLatin1String("--actions")) {
            o.actions = next.toInt(&ok);
            o.actionsGiven = true;
            ++i;
        } else if (a == QLatin1String("--seconds")) {
            o.seconds = next.toDouble(&ok);
            ++i;
        } else if (a == QLatin1String("--shrink-seconds")) {
            o.shrinkSeconds = next.toDouble(&ok);
            ++i;
        } else if (a == QLatin1String("--shrink")) {
            o.shrink = true;
        } else if (a == QLatin1String("--replay")) {
            o.replay = next;
            ++i;
        } else if (a == QLatin1String("--save")) {
            o.save = next;
            ++i;
        } else if (a == QLatin1String("--ignore")) {
            o.ignored = next.split(QLatin1Char(','), Qt::SkipEmptyParts);
            ++i;
        } else if (a == QLatin1String("--verbose")) {
            o.verbose = true;
        } else if (a == QLatin1String("--desktop")) {
            o.desktop = true;
        } else {
            ok = false;
        }
        if (!ok)
            return std::nullopt;
    }
    return o;
}

// A list may name the invariants its walk passed over: "# ignore: I5,I6".
std::vector<Action> ReadList(const QString& path, bool& ok, QStringList& ignored)
{
    std::vector<Action> actions;
    QFile file(path);
    // An unreadable file leaves ok false and the list empty; main reports it and exits with 2.
    ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!ok)
        return actions;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // "# ignore:" is nine characters, so mid(9) is the comma-separated list; these names are
        // appended to the ones from --ignore.
        if (line.startsWith(QLatin1String("# ignore:")))
            ignored << line.mid(9).trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
        // A saved line may carry its number ("12: click ...").
        const QString body = line.contains(QLatin1String(": ")) && line.section(QLatin1Char(':'), 0, 0).toInt() > 0
                                 ? line.section(QLatin1String(": "), 1)
                                 : line;
        // A line FromText does not accept adds no action. The number is stripped only when the
        // text before the first colon converts to a positive integer: "12: click x" gives "click
        // x", while "click a: b" converts to 0 and is kept whole.
        if (auto action = Action::FromText(body))
            actions.push_back(*action);
    }
    return actions;
}

// Prints the failure and at most the last 30 log lines. The start is clamped at 0, so a shorter
// log prints whole.
void PrintFailure(const WalkResult& result, const QString& origin)
{
    const Failure& f = *result.failure;
    std::printf("\n%s FAILED at action %d of %s\n  %s\nLast actions:\n", qPrintable(f.invariant), f.action,
                qPrintable(origin), qPrintable(f.message));
    const int from = std::max<int>(0, int(result.log.size()) - 30);
    for (int i = from; i < result.log.size(); ++i)
        std::printf("  %s\n", qPrintable(result.log[i]));
    std::fflush(stdout);
}

// What must stay the same while shrinking: the invariant and the start of its message, numbers aside.
QString Signature(const Failure& f)
{
    // Only the first 70 characters, with every digit removed, so "byte 12 is 3" and "byte 140 is
    // 7" both become "byte  is " and count as the same failure.
    QString message = f.message.left(70);
    message.remove(QRegularExpression(QStringLiteral("[0-9]")));
    return f.invariant + QLatin1Char(' ') + message;
}

// Drops chunks of actions, then single ones, while the same failure persists.
// The actions a failure needs: those run inside the failing one (in its modal window) come after
// it in the list.
int Needed(const WalkResult& r) { return std::max(r.failure->action, r.performed); }

// Tries dropping the window [start, start+chunk) from the list. When the trial fails with the same
// signature, the trial, cut to the actions the failure needs, replaces the list and start stays
// where it is, because new actions now fill that window; otherwise start moves on. A pass that
// drops nothing halves the chunk. Example with 10 actions: windows 0–4 and 5–9, then chunks of 2,
// then 1, ending after a pass at chunk 1 with no drop or when time runs out.
std::vector<Action> Shrink(std::vector<Action> actions, const Failure& failure, double seconds, const QStringList& ignored)
{
    QElapsedTimer clock;
    clock.start();
    // At least 1, so a one-action list is still tried.
    std::size_t chunk = std::max<std::size_t>(1, actions.size() / 2);
    int runs = 0;
    while (clock.elapsed() < seconds * 1000) {
        bool dropped = false;
        // The clock is checked here too, so a long pass stops partway; every list kept so far
        // still reproduced the failure.
        for (std::size_t start = 0; start < actions.size() && clock.elapsed() < seconds * 1000;) {
            std::vector<Action> trial(actions.begin(), actions.begin() + std::ptrdiff_t(start));
            trial.insert(trial.end(), actions.begin() + std::ptrdiff_t(std::min(actions.size(), start + chunk)),
                         actions.end());
            const WalkResult r = RunWalk(trial, false, ignored);
            ++runs;
            if (r.failure && Signature(*r.failure) == Signature(failure)) {
                // Actions after those the failure needs are dropped at once, which shortens the
                // later trials.
                trial.resize(std::size_t(Needed(r)));
                actions = trial;
                dropped = true;
                std::printf("  shrink: %zu actions\n", actions.size());
                std::fflush(stdout);
            } else {
                start += chunk;
            }
        }
        if (!dropped) {
            if (chunk == 1)
                break;
            chunk = std::max<std::size_t>(1, chunk / 2);
        }
    }
    std::printf("  shrink: %d runs, %zu actions left\n", runs, actions.size());
    return actions;
}

// A file that cannot be opened is skipped without a message. The "# ignore:" line is the one
// ReadList reads back, so a replay of the file ignores the same invariants.
void Save(const QString& path, const std::vector<Action>& actions, const Failure& failure, const QString& origin,
          const QStringList& ignored)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << "# " << failure.invariant << " (" << origin << "): " << failure.message << "\n";
    if (!ignored.isEmpty())
        out << "# ignore: " << ignored.join(QLatin1Char(',')) << "\n";
    for (const Action& a : actions)
        out << a.ToText() << "\n";
}

// Always returns exit status 1. The list is first cut to the actions the failure needs. After
// shrinking, it is run once more only to print what the shrunk list now breaks. The saved header
// keeps the first failure and its origin.
int Finish(const WalkResult& result, std::vector<Action> actions, const Options& o, const QString& origin)
{
    PrintFailure(result, origin);
    actions.resize(std::size_t(Needed(result)));
    if (o.shrink) {
        actions = Shrink(actions, *result.failure, o.shrinkSeconds, o.ignored);
        const WalkResult again = RunWalk(actions, false, o.ignored);
        std::printf("\nShrunk to %zu actions:\n", actions.size());
        for (const Action& a : actions)
            std::printf("  %s\n", qPrintable(a.ToText()));
        if (again.failure)
            std::printf("  -> %s: %s\n", qPrintable(again.failure->invariant), qPrintable(again.failure->message));
    }
    if (!o.save.isEmpty())
        Save(o.save, actions, *result.failure, origin, o.ignored);
    return 1;
}
} // namespace

// The mode's part of a replay command.
QString ModeFlag() { return DesktopMode() ? QStringLiteral("--desktop ") : QString(); }

// --desktop is looked for in the raw argv before the application exists, because the platform
// plugin is chosen when QApplication is constructed; Parse later accepts the same flag again.
int main(int argc, char** argv)
{
    // On a desktop of its own the program runs on xcb there; it must be up before the application.
    std::unique_ptr<DesktopSession> desktop;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--desktop") {
            desktop = std::make_unique<DesktopSession>();
            if (!desktop->Running()) {
                std::fprintf(stderr, "no desktop: %s\n", desktop->Failure().c_str());
                return 2;
            }
            qputenv("QT_QPA_PLATFORM", "xcb");
            SetDesktopMode(true);
        }
    // Keeps a platform that is already set (xcb from the desktop above, or one from the
    // environment) and otherwise runs offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    MonkeyApplication app(argc, argv);
    // Otherwise, when the walk closes the last window, the application would quit.
    QApplication::setQuitOnLastWindowClosed(false);
    qInstallMessageHandler(OnMessage);
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(s, OnCrash);
    // Read after construction, so the list is the one QApplication leaves once it has taken out
    // its own options.
    const auto parsed = Parse(QCoreApplication::arguments());
    if (!parsed) {
        Usage();
        return 2;
    }
    const Options o = *parsed;

    if (!o.replay.isEmpty()) {
        bool ok = false;
        // A copy, so the "# ignore:" lines of the list add to those given with --ignore.
        Options listed = o;
        const std::vector<Action> actions = ReadList(o.replay, ok, listed.ignored);
        if (!ok) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(o.replay));
            return 2;
        }
        const WalkResult r = RunWalk(actions, listed.verbose, listed.ignored);
        std::printf("%s: %d actions\n", qPrintable(o.replay), r.performed);
        // Both %1 are filled with the file and %2 with the mode flag, giving a complete command
        // that replays the list.
        return r.failure ? Finish(r, actions, listed, QStringLiteral("%1 (replay: %2--replay %1)").arg(o.replay, ModeFlag())) : 0;
    }

    QElapsedTimer clock;
    clock.start();
    long long total = 0;
    int walks = 0;
    // Counts of ignored breaks per invariant, added up over all walks and printed once at the end.
    QMap<QString, int> ignoredBreaks;
    unsigned long long seed = o.seed;
    if (o.seedGiven)
        std::printf("seed %llu\n", o.seed);
    // A do-while loop, so there is always one walk even when seconds is 0. With --seconds, seeds
    // follow one after another from o.seed.
    do {
        gSeed = seed;
        const std::vector<Action> actions = GenerateWalk(seed, o.actions);
        const WalkResult r = RunWalk(actions, o.verbose, o.ignored);
        total += r.performed;
        for (auto it = r.ignored.begin(); it != r.ignored.end(); ++it)
            ignoredBreaks[it.key()] += it.value();
        ++walks;
        if (r.failure) {
            // The elapsed time is clamped at 1 ms, so a walk that fails within the first
            // millisecond does not divide by zero.
            std::printf("%lld actions in %d walks, %.1f actions/s\n", total, walks, total * 1000.0 / std::max<qint64>(1, clock.elapsed()));
            // The arg calls fill the placeholders in number order: the seed for %1, Needed for %2,
            // the mode flag for %3. Replaying only the first Needed actions of that seed
            // reproduces the failure.
            const QString origin = QStringLiteral("the walk of seed %1 (replay: %3--seed %1 --actions %2)")
                                       .arg(seed).arg(Needed(r)).arg(ModeFlag());
            return Finish(r, actions, o, origin);
        }
        ++seed;
    } while (clock.elapsed() < o.seconds * 1000);
    for (auto it = ignoredBreaks.begin(); it != ignoredBreaks.end(); ++it)
        std::printf("%s broken %d times (ignored)\n", qPrintable(it.key()), it.value());
    // seed was incremented after each passing walk, so seed - 1 is the last seed walked.
    std::printf("no failure: %lld actions in %d walks (seeds %llu to %llu) in %.1f s, %.1f actions/s\n", total, walks,
                o.seed, seed - 1, clock.elapsed() / 1000.0, total * 1000.0 / std::max<qint64>(1, clock.elapsed()));
    return 0;
}
