#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/EventDelegate.h"
#include "toolkit/EventReceiver.h"

namespace toolkit {

class Label;

// A text field: its value shows in its label (the default text while the value is empty).
// A change of value executes onChange, a submit (the submit key while selected, or
// submit()) onSubmit, each with current() naming the field. Typing goes into the value while
// the field is selected.
class InputField : public engine::Cloneable<InputField>, public EventReceiver {
public:
    engine::Ref<Label> label;
    std::string defaultText;
    // The most code points the value holds; 0 for no limit.
    int characterLimit = 0;
    EventDelegateList onChange;
    EventDelegateList onSubmit;

    const std::string& value() const { return value_; }
    // Cuts the value to the limit, shows it and executes onChange when it changed.
    void setValue(std::string value);
    bool isSelected() const { return selected_; }
    // Appends typed text while selected.
    void type(const std::string& text);
    void submit();

    static InputField* current();

    void handleSelect(bool selected) override;
    void handleSubmit() override { submit(); }

protected:
    void onStarted() override { updateLabel(); }
    void remapClone(const engine::CloneMap& map) override;

private:
    void updateLabel();

    std::string value_;
    bool selected_ = false;
};

// A list of choices with one selected value. A click opens and closes it; selecting an
// item closes it and, when the value changes, executes onChange with current() naming the
// list.
class PopupList : public engine::Cloneable<PopupList>, public EventReceiver {
public:
    std::vector<std::string> items;
    EventDelegateList onChange;

    const std::string& value() const { return value_; }
    void setValue(std::string value);
    // The index of the value among the items, -1 when it is none of them.
    int selectedIndex() const;
    // Selects the item at an index (out of range: nothing) and closes the list.
    void selectItem(int index);
    bool isOpen() const { return open_; }
    void open() { open_ = true; }
    void close() { open_ = false; }

    static PopupList* current();

    void handleClick() override;

protected:
    void remapClone(const engine::CloneMap& map) override {
        EventDelegate::remapClone(onChange, map);
    }

private:
    std::string value_;
    bool open_ = false;
};

}  // namespace toolkit
