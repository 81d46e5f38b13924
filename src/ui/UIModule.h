#pragma once

namespace ui {

// The user interface framework's part of start-up: its component kinds (after the toolkit's)
// and the view manager as the class the manager's accessor makes. The service locator is
// installed by the run-time environment (ToolkitControlFactory::init) once the UI root exists.
class UIModule {
public:
    static void install();
};

}  // namespace ui
