#pragma once

// The component kinds of start-up that scenes and templates name: the first scene's entry
// the login scene's picture and the review build's asset switches.
// A second call does nothing.
void registerBootComponentKinds();
