#pragma once
// Process-wide state of the plug-in module: its instance handle and the two
// counts that decide whether the module may be unloaded.
#include <windows.h>

HINSTANCE PluginInstance();
void SetPluginInstance(HINSTANCE instance);

void LockPluginServer(bool lock);
void PluginObjectCreated();
void PluginObjectDestroyed();
// True while no plug-in object lives and no server lock is held.
bool PluginModuleIdle();
