// The nine rows of the status panel are written down three times: as the tally's fields, as the
// panel's exchange rows and as the main window template's fields. These tests hold the three
// to each other.
#include "window/statusPanel.h"

#include "app/resources/dialogTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace {

// The tally's fields by address, in declaration order. The binding compiles only while the
// tally has exactly 27 fields, so a field added to the tally alone stops the build here.
std::vector<const void*> tallyFields(const StatusTally& tally) {
    const auto& [f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18,
                 f19, f20, f21, f22, f23, f24, f25, f26, f27] = tally;
    return {&f1,  &f2,  &f3,  &f4,  &f5,  &f6,  &f7,  &f8,  &f9,  &f10, &f11, &f12, &f13, &f14,
            &f15, &f16, &f17, &f18, &f19, &f20, &f21, &f22, &f23, &f24, &f25, &f26, &f27};
}

const void* fieldOf(const StatusTally& tally, const PanelRow& row) {
    return row.counter != nullptr ? static_cast<const void*>(&(tally.*row.counter))
                                  : static_cast<const void*>(&(tally.*row.label));
}

TEST(StatusPanel, RowsShowEveryTallyFieldOnceInTheTallysOrder) {
    const StatusTally tally;
    const std::vector<const void*> fields = tallyFields(tally);
    const auto rows = statusPanelRows();
    ASSERT_EQ(rows.size(), fields.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i) + ", control " + std::to_string(rows[i].controlId));
        EXPECT_TRUE((rows[i].counter == nullptr) != (rows[i].label == nullptr));
        EXPECT_EQ(fieldOf(tally, rows[i]), fields[i]);
    }
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The template's read-only fields are exactly the panel's, once each; a label sits in a Type
// column and a counter in an Active or Destroyed one.
TEST(StatusPanel, RowsAreTheMainWindowTemplatesReadOnlyFields) {
    std::map<std::int32_t, const ControlTemplate*> templateFields;
    for (const ControlTemplate& control : mainWindowTemplate.controls) {
        if (control.kind == ControlKind::Edit && control.has(controlStyle::readOnly)) {
            EXPECT_TRUE(templateFields.emplace(control.id, &control).second)
                << "control " << control.id << " twice in the template";
        }
    }
    std::map<std::int32_t, int> rowsPerControl;
    for (const PanelRow& row : statusPanelRows()) {
        SCOPED_TRACE("control " + std::to_string(row.controlId));
        EXPECT_EQ(++rowsPerControl[row.controlId], 1);
        const auto field = templateFields.find(row.controlId);
        ASSERT_NE(field, templateFields.end());
        const std::string_view name = field->second->label;
        if (row.label != nullptr) {
            EXPECT_TRUE(endsWith(name, " type")) << name;
        } else {
            EXPECT_TRUE(endsWith(name, " active") || endsWith(name, " destroyed")) << name;
        }
    }
    EXPECT_EQ(rowsPerControl.size(), templateFields.size());
}

} // namespace
