#pragma once
// The low layer's one function.

int Low();
