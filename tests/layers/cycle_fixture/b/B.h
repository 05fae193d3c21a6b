#pragma once
// Fixture: b's header, included by a.
