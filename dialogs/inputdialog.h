#pragma once

#include "model/battleSettings.h"
#include "platform/dialog.h"

#include <cstdint>
#include <span>
#include <string>

// The settings dialog, in which the user describes a battlefield. Its data is one settings
// record: shown in the controls when the dialog opens, read back when the user confirms.
// A new dialog starts from the record's defaults.
class CInputDialog : public CDialog {
  public:
    explicit CInputDialog(QWidget* parent = nullptr);

    // The largest count the dialog accepts; the smallest is 0.
    static constexpr std::int32_t maximumCount = 65536;

    enum class FieldKind { Count, TypeText, Coordinate };

    // One row of the exchange: a control and the record field it shows. Counts and type texts
    // use count and text; a coordinate is axis of point.
    struct ExchangeRow {
        std::int32_t controlId;
        FieldKind kind;
        std::int32_t BattleSettings::*count;
        std::string BattleSettings::*text;
        Point3 BattleSettings::*point;
        double Point3::*axis;
    };

    // Both directions of the exchange walk these rows in this order, so a refused value
    // leaves the rows before it read and the rows after it untouched.
    static std::span<const ExchangeRow> exchangeRows();

    BattleSettings settings;

  protected:
    bool initDialog() override;
    bool exchangeData(ExchangeDirection direction) override;
    void onCommand(std::int32_t id) override;

  private:
    bool exchangeRow(ExchangeDirection direction, const ExchangeRow& row);
    void onDefaultSettings();
};
