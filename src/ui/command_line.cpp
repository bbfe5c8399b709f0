/*
 * Turns the program's arguments and two environment variables into one CommandLine. Qt's parser
 * reads the options, each value is checked, and the first problem found ends parsing with a Refuse
 * whose text gives the reason. Help is answered before version, and both are answered before any
 * other option's value is looked at. Variables are read through the `env` callback, so a caller
 * can supply them without the real environment. Options left unset keep LaunchOptions' defaults.
 */
#include "ui/command_line.h"

#include <QCommandLineParser>
#include <limits>

#include "ui/build_info.h"
#include "ui/pump.h"

namespace quorbis::ui {
namespace {

// Every refusal starts with the program's name, so it reads "quorbis: ..." on the standard error,
// and main() ends with status 2.
CommandLine Refuse(const QString& line) {
  CommandLine c;
  c.action = CommandLine::Action::Refuse;
  c.text = QStringLiteral("quorbis: ") + line;
  return c;
}

// Whole decimal numbers only: "12abc", "1e3", "+5" or " 5" are typing
// mistakes, not numbers, and must not be read as something else.
bool PlainDigits(const QString& text) {
  // Empty text is refused, and so is text over 20 digits, since the largest unsigned 64-bit number
  // has 20. A 20-digit text above that largest still gets through here and is caught when
  // toULongLong overflows and clears its ok flag.
  if (text.isEmpty() || text.size() > 20) return false;
  // Only the ASCII digits 0 to 9 pass: signs, spaces, points and other scripts' digits are all
  // refused.
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

QString UsageText() {
  return QStringLiteral(
      "Usage: quorbis [OPTION]...\n"
      "Quorbis of New York: a property-trading board game for one person and up\n"
      "to five computer players.\n"
      "\n"
      "Options:\n"
      "  -h, --help              show this help and exit\n"
      "  -v, --version           show the version and exit\n"
      "      --quit-after-ms N   end the program after N milliseconds\n"
      "      --exit-on-title     end the program once the title screen is drawn\n"
      "      --continue          go straight on with the game left unfinished\n"
      "      --trace FILE        write the trace of the game in play to FILE (by\n"
      "                          default the last two games' traces are kept in\n"
      "                          the game's data folder, last-game-trace.jsonl\n"
      "                          and previous-game-trace.jsonl)\n"
      "\n"
      "Qt's own options (-platform, -style, -reverse, ...) are passed on to Qt.\n"
      "\n"
      "Environment:\n"
      "  QUORBIS_SEED=N          replay the dice and cards of seed N (0 to 2^64-1)\n"
      "  QUORBIS_SPEED=F         run every pause F times faster (0.01 to 10000)\n"
      "\n"
      "Starting the game while it runs brings the running game forward.\n");
}

CommandLine ParseCommandLine(const QStringList& args,
                             const std::function<QString(const char*)>& env) {
  QCommandLineParser parser;
  // "-platform offscreen" is one option, as every Qt program takes it.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  // Naming a value makes the option take one: "--quit-after-ms 500" or "--quit-after-ms=500".
  const QCommandLineOption quit_after(QStringLiteral("quit-after-ms"), QString(),
                                      QStringLiteral("N"));
  const QCommandLineOption exit_on_title(QStringLiteral("exit-on-title"));
  const QCommandLineOption continue_game(QStringLiteral("continue"));
  const QCommandLineOption trace(QStringLiteral("trace"), QString(), QStringLiteral("FILE"));
  parser.addOptions({help, version, quit_after, exit_on_title, continue_game, trace});
  // Qt's own options, read by QApplication itself: known here only so that
  // they are not refused.
  for (const char* name :
       {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
        "qwindowtitle", "qwindowicon", "style", "stylesheet", "session", "display", "geometry"})
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("V")));
  // These Qt switches take no value.
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
    parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

  // An unknown option or a missing value fails here, before any value is read. The parser's
  // message comes first, then the usage.
  if (!parser.parse(args)) return Refuse(parser.errorText() + QStringLiteral("\n") + UsageText());
  // A bare word such as "quorbis game" is refused, and only the first such word is named.
  if (!parser.positionalArguments().isEmpty())
    return Refuse(
        QStringLiteral("unexpected argument '%1'\n").arg(parser.positionalArguments()[0]) +
        UsageText());

  CommandLine c;
  // With both "-h -v", only the usage is printed.
  if (parser.isSet(help)) {
    c.action = CommandLine::Action::Print;
    c.text = UsageText();
    return c;
  }
  if (parser.isSet(version)) {
    c.action = CommandLine::Action::Print;
    c.text = QStringLiteral("quorbis %1\n").arg(QString::fromLatin1(build::kVersion));
    return c;
  }

  // "--quit-after-ms 1500" passes the digit check, fits an int and sets 1500. "3000000000"
  // converts but is above 2147483647 and is refused. "-5" fails the digit check, so the conversion
  // is never tried.
  if (parser.isSet(quit_after)) {
    const QString text = parser.value(quit_after);
    bool ok = PlainDigits(text);
    const qulonglong ms = ok ? text.toULongLong(&ok) : 0;
    if (!ok || ms > static_cast<qulonglong>(std::numeric_limits<int>::max()))
      return Refuse(QStringLiteral("--quit-after-ms takes a whole number of milliseconds "
                                   "(0 to %1), not '%2'")
                        .arg(std::numeric_limits<int>::max())
                        .arg(text));
    // The bound just checked means the value fits an int unchanged.
    c.options.quit_after_ms = static_cast<int>(ms);
  }
  c.options.exit_on_title = parser.isSet(exit_on_title);
  c.options.continue_game = parser.isSet(continue_game);
  if (parser.isSet(trace)) {
    c.options.trace_path = parser.value(trace);
    // "--trace=" yields an empty value, which is refused instead of being read as the default
    // trace in the data folder.
    if (c.options.trace_path.isEmpty())
      return Refuse(QStringLiteral("--trace takes the name of the file to write the trace to"));
  }

  // Set but empty counts as unset, as for most programs' variables.
  const QString seed = env("QUORBIS_SEED");
  if (!seed.isEmpty()) {
    // Any value from 0 to 2^64-1 is accepted, 0 included. A 20-digit value above that range
    // overflows in toULongLong and is refused.
    bool ok = PlainDigits(seed);
    const qulonglong value = ok ? seed.toULongLong(&ok) : 0;
    if (!ok)
      return Refuse(QStringLiteral("QUORBIS_SEED must be a whole number from 0 to "
                                   "18446744073709551615, not '%1'")
                        .arg(seed));
    // Only a set variable fills the optional. Unset, main() seeds from the clock.
    c.options.seed = value;
  }
  const QString speed = env("QUORBIS_SPEED");
  if (!speed.isEmpty()) {
    // ParseSpeedFactor alone decides what is accepted. The two bounds only go into the refusal
    // text.
    const std::optional<double> factor = ParseSpeedFactor(speed);
    if (!factor)
      return Refuse(QStringLiteral("QUORBIS_SPEED must be a number from %1 to %2, not '%3'")
                        .arg(kMinSpeedFactor)
                        .arg(kMaxSpeedFactor)
                        .arg(speed));
    c.options.speed = *factor;
  }
  return c;
}

}  // namespace quorbis::ui
