// Start-up's answer when memory runs out (the scene plane could not be made, or start-up itself
// ran dry): say so, and end with a non-zero code.
#pragma once

// Writes the refusal to standard error and shows it in a message box; returns the exit code.
// When memory is so short that even the box cannot be made, the process ends at once with that
// code, since an orderly shutdown would need memory too.
int RefuseToStartForLackOfMemory();
