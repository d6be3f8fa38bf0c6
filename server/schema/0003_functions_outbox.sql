-- Mail the HTTP functions were asked to send; a mailer drains it. The sender
-- is the signed-in caller, never a value from the request body.

CREATE TABLE veyrune_meta.functions_outbox (
    id bigserial PRIMARY KEY,
    function_name text NOT NULL,
    sender_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    sender_email text NOT NULL,
    body jsonb NOT NULL,
    created_at timestamptz NOT NULL DEFAULT now(),
    sent_at timestamptz
);
CREATE INDEX functions_outbox_unsent_idx ON veyrune_meta.functions_outbox (created_at) WHERE sent_at IS NULL;

