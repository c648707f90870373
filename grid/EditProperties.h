#pragma once
// Editor properties of a grid column: the kind of editor decides how a stored value
// becomes display text, and whether the value is a native number or date.

#include <string>

#include "grid/DisplayFormat.h"
#include "grid/GridTypes.h"
#include "grid/MemData.h"

namespace grid {

class TcxCustomEditProperties {
  public:
    virtual ~TcxCustomEditProperties() = default;
    // Text of a stored value as the editor shows it; an empty (null) value gives "".
    std::string DisplayText(const FieldValue& value) const;
    // The same, appended to `out` (a whole grid's text is built this way): the one place
    // where an editor decides its text. This one shows the field's own text.
    virtual void AppendDisplayText(const FieldValue& value, std::string& out) const;
    // True when DisplayText gives a stored text exactly as it is, so that a caller may use
    // the stored text without a copy.
    virtual bool ShowsStoredText() const { return false; }

    struct {
        TAlignment Horz = TAlignment::taLeftJustify;
    } Alignment;
};

// Plain text editor: the field's own text (integers as plain digits). Final, so that no
// editor that shows other text can inherit its ShowsStoredText.
class TcxTextEditProperties final : public TcxCustomEditProperties {
  public:
    bool ShowsStoredText() const override { return true; }
};

// Number editors with an optional display format such as ",0;-,0".
class TcxCustomNumberEditProperties : public TcxCustomEditProperties {
  public:
    void AppendDisplayText(const FieldValue& value, std::string& out) const override;
    std::string DisplayFormat;

  private:
    // DisplayFormat read once for the many cells of a column, again when it changes. A
    // cache in const calls: an editor is used by one thread at a time, like its grid.
    const NumberDisplayFormat& ReadFormat() const;
    mutable std::string readFormatText_;
    mutable NumberDisplayFormat readFormat_{""};
};

class TcxCurrencyEditProperties : public TcxCustomNumberEditProperties {};
class TcxSpinEditProperties : public TcxCustomNumberEditProperties {};
class TcxCalcEditProperties : public TcxCustomNumberEditProperties {};
class TcxDateEditProperties : public TcxCustomEditProperties {};
class TcxTimeEditProperties : public TcxCustomEditProperties {};

// The field's own text of a value: integers as decimal digits, text as stored.
std::string fieldText(const FieldValue& value);
// The same, appended to `out`.
void appendFieldText(const FieldValue& value, std::string& out);

}  // namespace grid
