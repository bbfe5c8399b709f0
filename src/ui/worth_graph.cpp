/*
 * Finds the worth-graph module's function once: each run tries beside the program, then
 * ../lib/quorbis, and keeps the first library that exports it in a function-local static, or null
 * when neither does.
 */
#include "ui/worth_graph.h"

#include <QCoreApplication>
#include <QLibrary>

namespace quorbis::ui {

MakeWorthGraphFn WorthGraphMaker() {
  static const MakeWorthGraphFn maker = [] {
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& path : {here + QStringLiteral("/quorbis-worth-graph.so"),
                                here + QStringLiteral("/../lib/quorbis/quorbis-worth-graph.so")}) {
      // Never unloaded: the graphs it makes live on in their windows.
      auto* module = new QLibrary(path);
      // resolve loads the library itself, so a failed load and a missing symbol both come back
      // null here.
      if (auto fn = reinterpret_cast<MakeWorthGraphFn>(module->resolve(kMakeWorthGraph))) return fn;
      qWarning("cannot use %s (%s)", qPrintable(path), qPrintable(module->errorString()));
      delete module;
    }
    return MakeWorthGraphFn(nullptr);
  }();
  return maker;
}

}  // namespace quorbis::ui
