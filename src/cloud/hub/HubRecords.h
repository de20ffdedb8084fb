#pragma once
// The hub's records as the account and hub client names them. Their members
// come with the hub client's machine, message and file-area operations.
namespace cloud {

struct MachineDescription {};
struct MachineStatus {};
struct MachineMessageParameter {};
struct AddFileMachineStatus {};

} // namespace cloud
