#include "tools/logos/JobForm.h"

#include "formats/LogoRecord.h"

template <typename T>
void JobForm::Set(T& field, const T& value) {
  if (field == value) return;
  field = value;
  emit changed();
}

void JobForm::SetName(const QString& text) { Set(name_, text.left(logo::kNameChars)); }
void JobForm::SetId(const QString& id) { Set(id_, id); }
// A double quote stays: the files these texts go into keep a value holding one whole, and
// a clip picked by "Insert" is named by its description.
void JobForm::SetDescription(const QString& text) { Set(description_, text.left(logo::kMaxDescriptionChars)); }
void JobForm::SetHour(const QString& time) { Set(hour_, time); }
void JobForm::SetCriterion(const QString& criterion) { Set(criterion_, criterion); }
void JobForm::SetRule(InsertRule rule) { Set(rule_, rule); }
void JobForm::SetPositionText(const QString& text) { Set(positionText_, text.left(2)); }
void JobForm::SetAddOne(bool on) { Set(addOne_, on); }
void JobForm::SetCreate(bool on) { Set(create_, on); }
void JobForm::SetType(PlayListType type) { Set(type_, type); }
void JobForm::SetTypeChoosable(bool on) { Set(typeChoosable_, on); }
void JobForm::SetStatus(const QString& text) { Set(status_, text); }
