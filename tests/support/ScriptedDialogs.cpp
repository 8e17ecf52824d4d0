/*
 * Records every dialog call and answers it from the queues a test fills, so a test can check both
 * what was shown and in what order. Message logs the box first. When openMs is above zero, it then
 * holds the box open in a nested event loop. Only after that does it answer, from answers, then
 * defaultAnswer, then the box's own default button. The other dialogs log into fileDialogs and
 * take the next entry of their own queue; an empty queue gives the cancel result.
 */
#include "ScriptedDialogs.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

Dialogs::Answer ScriptedDialogs::Message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                         Answer defaultButton) {
  messages.append({text, title, icon, buttons, defaultButton});
  if (openMs > 0) {
    // boxesOpen rises before the nested loop runs, so a box opened by a timer inside it counts as
    // nested: two overlapping boxes make deepest 2.
    deepest = std::max(deepest, ++boxesOpen);
    QEventLoop loop;
    QTimer::singleShot(openMs, &loop, &QEventLoop::quit);
    loop.exec();
    --boxesOpen;
  }
  if (!answers.isEmpty()) return answers.dequeue();
  return defaultAnswer.value_or(defaultButton);
}

QStringList ScriptedDialogs::OpenFiles(const QString& caption, const QString& folder, const QString& filter,
                                       bool multiple) {
  fileDialogs.append({QStringLiteral("OpenFiles"), caption, folder, filter});
  if (openFiles.isEmpty()) return {};
  QStringList files = openFiles.dequeue();
  // A single-file dialog can only ever give one name.
  if (!multiple && files.size() > 1) files = files.mid(0, 1);
  return files;
}

QString ScriptedDialogs::SaveFile(const QString& caption, const QString& folder, const QString& filter) {
  fileDialogs.append({QStringLiteral("SaveFile"), caption, folder, filter});
  return saveFiles.isEmpty() ? QString() : saveFiles.dequeue();
}

QString ScriptedDialogs::Folder(const QString& caption, const QString& folder) {
  fileDialogs.append({QStringLiteral("Folder"), caption, folder, {}});
  return folders.isEmpty() ? QString() : folders.dequeue();
}

QString ScriptedDialogs::Text(const QString& caption, const QString& label, const QString& value, bool* ok) {
  fileDialogs.append({QStringLiteral("Text"), caption, label, value});
  // A queued nullopt and an empty queue both come out as a cancel, with *ok false and an empty
  // string.
  const std::optional<QString> answer = texts.isEmpty() ? std::nullopt : texts.dequeue();
  if (ok) *ok = answer.has_value();
  return answer.value_or(QString());
}

QStringList ScriptedDialogs::Texts() const {
  QStringList out;
  for (const Shown& m : messages) out << m.text;
  return out;
}
