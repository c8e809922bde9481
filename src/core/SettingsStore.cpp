#include "core/SettingsStore.h"

#include <QFileInfo>
#include <QSettings>

namespace velk {

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, applicationName(),
                                            applicationName())) {}

SettingsStore::SettingsStore(const QString &iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(const QString &section, const QString &key, const QString &defaultValue) const {
  if (settings_->status() != QSettings::NoError) return defaultValue;
  const QString path = section + u'/' + key;
  const QVariant v = settings_->value(path);
  if (!v.isValid()) return defaultValue;
  return v.toString();
}

bool SettingsStore::write(const QString &section, const QString &key, const QString &value) {
  const QString path = section + u'/' + key;
  // A value already stored as it is needs no write to disk: dialogs store
  // their folder after every read and save.
  const QVariant stored = settings_->value(path);
  if (settings_->status() == QSettings::NoError && stored.isValid() && stored.toString() == value)
    return true;
  settings_->setValue(path, value);
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

bool SettingsStore::writable() const {
  const QFileInfo info(settings_->fileName());
  if (info.exists()) return info.isFile() && info.isWritable();
  // The folders that do not exist yet are made on the first write: the
  // nearest part of the path that exists decides, and it must be a
  // writable folder (a file standing there makes the path impossible).
  QString path = info.absolutePath();
  while (!QFileInfo::exists(path)) {
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == path) return false;
    path = parent;
  }
  const QFileInfo nearest(path);
  return nearest.isDir() && nearest.isWritable();
}

QString SettingsStore::fileName() const {
  return settings_->fileName();
}

}  // namespace velk
