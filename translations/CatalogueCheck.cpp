// velk_catalogue_check FILE.ts: fails, naming every problem, when the
// catalogue (lupdate's merge of the sources into it) is not complete.

#include "Catalogue.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// Exits with 0 for a complete catalogue, 1 for an unreadable file or any problem, and 2 for wrong
// usage, so a calling script can tell them apart.
int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The program name counts as the first argument, hence two for one file.
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: velk_catalogue_check FILE.ts\n");
    return 2;
  }
  QFile file(args[1]);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: cannot be read\n", qUtf8Printable(args[1]));
    return 1;
  }
  const std::vector<velk::CatalogueProblem> problems = velk::catalogueProblems(file.readAll());
  // Prints all problems before failing, so one run shows everything there is to correct.
  for (const velk::CatalogueProblem &p : problems) {
    std::fprintf(stderr, "%s: [%s] \"%s\": %s\n", qUtf8Printable(args[1]), qUtf8Printable(p.context),
                 qUtf8Printable(p.source), qUtf8Printable(p.problem));
  }
  if (!problems.empty()) {
    std::fprintf(stderr, "%zu text(s) of the catalogue need work: open it in Qt Linguist or edit it.\n",
                 problems.size());
    return 1;
  }
  return 0;
}
