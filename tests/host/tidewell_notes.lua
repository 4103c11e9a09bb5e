ardour {
	["type"]    = "dsp",
	name        = "Tidewell Test Notes",
	category    = "Utility",
	license     = "GPLv2",
	author      = "Tidewell",
	description = [[Test helper: plays note 60 on channel 1 twice a second, replacing its MIDI input.]]
}

-- Shared memory, as ints: [0] note-ons sent, [1] note-offs sent.
local note = 60

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = 0, audio_out = 0 } }
end

function dsp_init (rate)
	period = math.floor (rate / 2)
	gate = math.floor (period / 2)
	phase = 0
	self:shmem ():allocate (2)
	self:shmem ():clear ()
end

function dsp_run (_, _, n_samples)
	local shm = self:shmem ()
	local n = 1
	for t = 1, n_samples do
		if phase == 0 then
			midiout[n] = { time = t, data = { 0x90, note, 100 } }
			n = n + 1
			shm:atomic_set_int (0, shm:atomic_get_int (0) + 1)
		elseif phase == gate then
			midiout[n] = { time = t, data = { 0x80, note, 0 } }
			n = n + 1
			shm:atomic_set_int (1, shm:atomic_get_int (1) + 1)
		end
		phase = (phase + 1) % period
	end
end
