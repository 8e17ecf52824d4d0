/*
 * Shows the engine information dialog. The report and sound-output lines are given once at
 * construction and do not change while it is open. The input and output module lists come from
 * EngineModules and are refilled whenever it emits changed.
 */
#include "options/ui/EngineInfoDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "options/EngineModules.h"

EngineInfoDialog::EngineInfoDialog(const QStringList& report, const QStringList& sound, const EngineModules& modules,
                                   QWidget* parent)
    : QDialog(parent), modules_(modules) {
  setWindowTitle(QStringLiteral("KORVO XA - Application & Engine Informations"));
  resize(560, 640);
  inputs_ = new QListWidget(this);
  outputs_ = new QListWidget(this);
  report_ = new QListWidget(this);
  report_->addItems(report);
  sound_ = new QListWidget(this);
  sound_->addItems(sound);
  // No list allows selection, so every list serves only as a read-only display.
  for (QListWidget* list : {inputs_, outputs_, report_, sound_}) list->setSelectionMode(QAbstractItemView::NoSelection);
  inputs_->setMaximumHeight(80);
  outputs_->setMaximumHeight(80);
  sound_->setMaximumHeight(130);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Two module columns across the top, then the report and the sound outputs each spanning both
  // columns, with OK in the right column.
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Input Modules")), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Output Modules")), 0, 1);
  layout->addWidget(inputs_, 1, 0);
  layout->addWidget(outputs_, 1, 1);
  layout->addWidget(report_, 2, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Sound Outputs")), 3, 0);
  layout->addWidget(sound_, 4, 0, 1, 2);
  layout->addWidget(ok, 5, 1, Qt::AlignRight);

  // Connected before the first fill. ShowModules clears each list before refilling it, so repeated
  // signals never duplicate entries.
  connect(&modules_, &EngineModules::changed, this, &EngineInfoDialog::ShowModules);
  ShowModules();
}

void EngineInfoDialog::ShowModules() {
  inputs_->clear();
  inputs_->addItems(modules_.Inputs());
  outputs_->clear();
  outputs_->addItems(modules_.Outputs());
}
