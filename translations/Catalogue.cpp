/*
 * Parses a TS document into a flat list of messages, then tests each one and collects the problems
 * in document order. A parse error or an empty list is reported as a single problem without
 * context or source. The helpers reduce a text to what must survive translation, its set of
 * placeholders and its number of mnemonics, so that source and translation can be compared
 * directly.
 */
#include "Catalogue.h"

#include "core/JapaneseText.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace velk {

namespace {

// One message element with the name of its context. The type is the translation's type attribute
// and stays empty when there is none.
struct Message {
  QString context, source, translation, type, comment;
  bool hasTranslation = false;
};

// Being a set, the result ignores order and repetition: "水準%1の%2" and "%2 of level %1" both give
// {%1, %2}.
QSet<QString> placeholders(const QString &text) {
  static const QRegularExpression arg(QStringLiteral("%(\\d{1,2})"));
  QSet<QString> out;
  for (const QRegularExpressionMatch &m : arg.globalMatch(text)) out.insert(m.captured(0));
  return out;
}

// Mnemonics: an ampersand before anything but another ampersand.
int mnemonics(const QString &text) {
  int n = 0;
  // Stops one short of the end, so text[i + 1] is always valid and a trailing ampersand is not
  // counted.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    // Steps over both halves of the pair, so the second cannot start a mnemonic: "&&&F" counts
    // one, "Save && close" none.
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    ++n;
  }
  return n;
}

// Sets error only when parsing fails; the messages returned then are just those completed before
// the failure.
std::vector<Message> readMessages(const QByteArray &ts, QString *error) {
  std::vector<Message> messages;
  QXmlStreamReader xml(ts);
  QString context;
  Message m;
  bool inMessage = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType t = xml.readNext();
    if (t != QXmlStreamReader::StartElement && t != QXmlStreamReader::EndElement) continue;
    const auto name = xml.name();
    if (t == QXmlStreamReader::EndElement) {
      if (name == QLatin1String("message") && inMessage) {
        messages.push_back(m);
        inMessage = false;
      }
      continue;
    }
    if (name == QLatin1String("context")) {
      context.clear();
    } else if (name == QLatin1String("name") && !inMessage) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      m = Message{};
      m.context = context;
      inMessage = true;
    } else if (inMessage && name == QLatin1String("source")) {
      m.source = xml.readElementText();
    } else if (inMessage && name == QLatin1String("extracomment")) {
      m.comment = xml.readElementText();
    } else if (inMessage && name == QLatin1String("translation")) {
      m.type = xml.attributes().value(QLatin1String("type")).toString();
      // The type has to be read before this call, which moves the reader to the end tag. Child
      // elements are included because the default treats them as an error.
      m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      m.hasTranslation = true;
    }
  }
  if (xml.hasError()) *error = xml.errorString();
  return messages;
}

}  // namespace

std::vector<CatalogueProblem> catalogueProblems(const QByteArray &ts) {
  QString error;
  const std::vector<Message> messages = readMessages(ts, &error);
  std::vector<CatalogueProblem> problems;
  // A partly read list is not checked, so one parse error gives one problem.
  if (!error.isEmpty()) {
    problems.push_back({QString(), QString(), QStringLiteral("not a readable catalogue: ") + error});
    return problems;
  }
  if (messages.empty()) problems.push_back({QString(), QString(), QStringLiteral("no texts at all")});
  for (const Message &m : messages) {
    auto problem = [&](const QString &what) { problems.push_back({m.context, m.source, what}); };
    // These two tests end the checks for a message; the three after them are independent and can
    // each add a problem.
    if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete")) {
      problem(QStringLiteral("no longer in the sources"));
      continue;
    }
    if (!m.hasTranslation || m.type == QLatin1String("unfinished") || m.translation.isEmpty()) {
      problem(QStringLiteral("not translated"));
      continue;
    }
    if (placeholders(m.source) != placeholders(m.translation)) {
      problem(QStringLiteral("placeholders differ: ") + m.translation);
    }
    if (mnemonics(m.source) != mnemonics(m.translation)) {
      problem(QStringLiteral("keyboard mnemonics differ: ") + m.translation);
    }
    if (hasJapanese(m.translation) && !m.comment.startsWith(QLatin1String("Japanese kept:"))) {
      problem(QStringLiteral("Japanese left in the translation: ") + m.translation);
    }
  }
  return problems;
}

}  // namespace velk
