/*
 * Registers the component kinds, then sets UIManager as the manager's instance type.
 */
#include "ui/UIModule.h"

#include "ui/UIKinds.h"
#include "ui/UIManager.h"

namespace ui {

void UIModule::install() {
    registerComponentKinds();
    AbstractUIManager::setInstanceType<UIManager>();
}

}  // namespace ui
