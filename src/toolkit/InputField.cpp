/*
 * Keeps the value of a text field and of a popup list and runs their callbacks when it changes.
 * Each setValue stores the new value before it calls the handlers, so a handler that sets the same
 * value again returns at the comparison. While handlers run, current() gives the widget that
 * called them, from one slot per kind.
 */
#include "toolkit/InputField.h"

#include <algorithm>

#include "engine/PerRun.h"
#include "toolkit/Label.h"

namespace toolkit {

namespace {
struct CurrentInput {
    engine::Ref<engine::Behaviour> input;
    engine::Ref<engine::Behaviour> popup;
};

// The text cut to at most `limit` code points.
std::string cutToCodePoints(std::string text, int limit) {
    if (limit <= 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so the cut never splits a
        // character's bytes: "aéb" with limit 2 is cut at byte 3 and keeps "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count == limit) {
            text.resize(i);
            break;
        }
        ++count;
    }
    return text;
}

template <class T>
void executeAs(engine::Ref<engine::Behaviour>& slot, T* self, EventDelegateList& list) {
    const engine::Ref<engine::Behaviour> before = slot;
    slot = self;
    EventDelegate::execute(list);
    // Put back for nested calls: when a handler of one field changes another, current() gives the
    // first again afterwards.
    slot = before;
}
}  // namespace

InputField* InputField::current() {
    return static_cast<InputField*>(engine::perRun<CurrentInput>().input.get());
}

void InputField::setValue(std::string value) {
    // Cut before the comparison, so typing past the limit changes nothing and calls no handler.
    value = cutToCodePoints(std::move(value), characterLimit);
    if (value == value_) return;
    value_ = std::move(value);
    updateLabel();
    executeAs(engine::perRun<CurrentInput>().input, this, onChange);
}

void InputField::type(const std::string& text) {
    if (selected_) setValue(value_ + text);
}

void InputField::submit() {
    executeAs(engine::perRun<CurrentInput>().input, this, onSubmit);
}

void InputField::handleSelect(bool selected) {
    if (!enabled()) return;
    selected_ = selected;
    updateLabel();
}

void InputField::updateLabel() {
    if (Label* l = label.get()) l->setText(value_.empty() && !selected_ ? defaultText : value_);
}

void InputField::remapClone(const engine::CloneMap& map) {
    label = map.map(label);
    EventDelegate::remapClone(onChange, map);
    EventDelegate::remapClone(onSubmit, map);
}

PopupList* PopupList::current() {
    return static_cast<PopupList*>(engine::perRun<CurrentInput>().popup.get());
}

void PopupList::setValue(std::string value) {
    if (value == value_) return;
    value_ = std::move(value);
    executeAs(engine::perRun<CurrentInput>().popup, this, onChange);
}

int PopupList::selectedIndex() const {
    const auto it = std::find(items.begin(), items.end(), value_);
    // Among equal items the first one counts, even when a later one was selected.
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void PopupList::selectItem(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    // Comes before setValue, which returns early when the chosen item is already the value.
    close();
    setValue(items[static_cast<std::size_t>(index)]);
}

void PopupList::handleClick() {
    if (!enabled()) return;
    open_ = !open_;
}

}  // namespace toolkit
