#pragma once

#include "model/battleSettings.h"

#include <QString>

#include <cstdint>
#include <vector>

class QDialog;
class QWidget;

// What confirming the running settings dialog would do with the texts its controls show now,
// worked out from those texts and the record the dialog holds: the record it would return, or
// the field it would refuse first, the warning it would show and the record it would keep.
struct SettingsReading {
    BattleSettings settings;         // every value read before the refused one
    std::int32_t refusedControl = 0; // 0: every value accepted
    QString message;
};

SettingsReading readSettingsDialog(const QDialog& dialog, const BattleSettings& record);

// The text a control shows: a combo box's or an edit field's.
QString controlText(const QDialog& dialog, std::int32_t id);

// The texts each field shows for a record, one per row of the dialog's exchange, in its order.
std::vector<QString> recordTexts(const BattleSettings& record);

// A control of a running dialog by id, or null.
QWidget* dialogControl(const QDialog& dialog, std::int32_t id);
