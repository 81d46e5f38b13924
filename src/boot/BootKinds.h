#pragma once

// The component kinds of start-up that scenes and templates name: the first scene's entry
// and the login scene's picture.
// A second call does nothing.
void registerBootComponentKinds();
