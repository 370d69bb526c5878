#pragma once
// Makes the character component types known to templates; called once at start-up with the other modules'.
void RegisterCharacterComponents();
