#pragma once
// What is wrong with a translation catalogue (Qt Linguist's TS format)
// after lupdate has merged the sources' current texts into it: every text
// must have a finished translation, no entry may be left from a text the
// sources no longer have, and a translation keeps its source's placeholders
// (%1, %2, ...) and its keyboard mnemonic (&F). An English translation holds
// no Japanese, except where the source's translator comment begins with
// "Japanese kept:" (a language's own name).

#include <QByteArray>
#include <QString>

#include <vector>

namespace velk {

struct CatalogueProblem {
  QString context;
  QString source;
  QString problem;
};

std::vector<CatalogueProblem> catalogueProblems(const QByteArray &ts);

}  // namespace velk
