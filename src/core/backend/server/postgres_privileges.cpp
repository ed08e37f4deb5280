/*
 * Sets up and queries who may do what in the database: SQL functions through which accounts are
 * reached, the grants for one staff role, and the checks made around them. The functions run with
 * their owner's rights, so the staff role can sign in or manage accounts without any right on the
 * account tables. The script has to be run before functions are closed or granted, since both
 * steps name them by signature. The role's name is kept in the meta table, where it can be looked
 * up later.
 */
#include "core/backend/server/postgres_privileges.h"

#include "core/backend/server/postgres_connection.h"

namespace vantora {

namespace {

// Every function runs as its owner with a fixed search path, and only the staff role is
// given it. A caller proves a sign-in by the digest of its token, which only the server
// and the signed-in machine know. Sign-in sends the Argon2id hash the client computed
// with the salt and costs of the stored one (vantora_password_settings), so that the
// stored hash never leaves the server; an unknown address gets a made-up salt.
constexpr const char FunctionsSql[] = R"SQL(
CREATE TABLE initial_password (
    only_row boolean PRIMARY KEY DEFAULT true CHECK (only_row),
    password_hash text NOT NULL);

CREATE FUNCTION vantora_is_owner() RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp AS $body$
    SELECT pg_has_role(session_user, current_user, 'MEMBER')
$body$;

CREATE FUNCTION vantora_signed_in_as(p_caller bytea, p_uid text) RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp AS $body$
    SELECT p_caller IS NOT NULL AND EXISTS (SELECT 1 FROM public.sign_in_tokens t
        WHERE t.token_hash = p_caller AND (p_uid IS NULL OR t.uid = p_uid))
$body$;

CREATE FUNCTION vantora_password_settings(p_email_key text) RETURNS text LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $body$
    SELECT coalesce(
        (SELECT substring(a.password_hash FROM '^(\$argon2id\$v=19\$m=[0-9]+,t=[0-9]+,p=1\$[A-Za-z0-9+/]+)\$')
           FROM public.accounts a WHERE a.email_key = p_email_key),
        '$argon2id$v=19$m=65536,t=2,p=1$'
            || rtrim(encode(substr(sha256(convert_to('vantora:' || p_email_key, 'UTF8')), 1, 16), 'base64'), '='))
$body$;

CREATE FUNCTION vantora_sign_in(p_email_key text, p_password_hash text, p_token bytea, p_previous bytea,
                                p_at bigint)
RETURNS TABLE (account_uid text, account_email text) LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $body$
DECLARE
    found_uid text;
    found_email text;
BEGIN
    SELECT a.uid, a.email INTO found_uid, found_email FROM public.accounts a
        WHERE a.email_key = p_email_key AND a.password_hash = p_password_hash;
    IF found_uid IS NULL THEN
        RETURN;
    END IF;
    IF p_previous IS NOT NULL THEN
        DELETE FROM public.sign_in_tokens t WHERE t.token_hash = p_previous;
    END IF;
    INSERT INTO public.sign_in_tokens (token_hash, uid, created_at) VALUES (p_token, found_uid, p_at);
    RETURN QUERY SELECT found_uid, found_email;
END
$body$;

CREATE FUNCTION vantora_signed_in(p_token bytea) RETURNS TABLE (account_uid text, account_email text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$
    SELECT a.uid, a.email FROM public.sign_in_tokens t JOIN public.accounts a ON a.uid = t.uid
        WHERE t.token_hash = p_token
$body$;

CREATE FUNCTION vantora_sign_out(p_token bytea) RETURNS void LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $body$
    DELETE FROM public.sign_in_tokens t WHERE t.token_hash = p_token
$body$;

CREATE FUNCTION vantora_find_account(p_email_key text) RETURNS TABLE (account_uid text, account_email text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$
    SELECT a.uid, a.email FROM public.accounts a WHERE a.email_key = p_email_key
$body$;

CREATE FUNCTION vantora_account_of_record(p_record text) RETURNS TABLE (account_uid text, account_email text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$
    SELECT a.uid, a.email FROM public.account_records r JOIN public.accounts a ON a.uid = r.uid
        WHERE r.record_path = p_record
$body$;

CREATE FUNCTION vantora_record_of_account(p_uid text) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$
    SELECT r.record_path FROM public.account_records r WHERE r.uid = p_uid
$body$;

-- Without a hash of its own the account starts with the server's initial password.
CREATE FUNCTION vantora_create_account(p_uid text, p_email text, p_email_key text, p_password_hash text,
                                       p_created_at bigint, p_record text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$
DECLARE
    chosen text := p_password_hash;
BEGIN
    IF chosen IS NULL THEN
        SELECT i.password_hash INTO chosen FROM public.initial_password i;
        IF chosen IS NULL THEN
            RAISE EXCEPTION 'The school''s server holds no initial account password: run vantora-admin'
                ' server-setup on the server.' USING ERRCODE = 'P0001';
        END IF;
    END IF;
    INSERT INTO public.accounts (uid, email, email_key, password_hash, created_at)
        VALUES (p_uid, p_email, p_email_key, chosen, p_created_at);
    IF coalesce(p_record, '') <> '' THEN
        DELETE FROM public.account_records r WHERE r.uid = p_uid OR r.record_path = p_record;
        INSERT INTO public.account_records (uid, record_path) VALUES (p_uid, p_record);
    END IF;
END
$body$;

CREATE FUNCTION vantora_tie_account(p_uid text, p_record text, p_caller bytea) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$
BEGIN
    IF NOT public.vantora_is_owner() AND NOT public.vantora_signed_in_as(p_caller, NULL) THEN
        RAISE EXCEPTION 'Only a signed-in user may tie an account to a record.' USING ERRCODE = '42501';
    END IF;
    DELETE FROM public.account_records r WHERE r.uid = p_uid OR r.record_path = p_record;
    INSERT INTO public.account_records (uid, record_path) SELECT a.uid, p_record FROM public.accounts a
        WHERE a.uid = p_uid;
    RETURN FOUND;
END
$body$;

-- From a staff computer only the signed-in account changes its own password.
CREATE FUNCTION vantora_change_password(p_uid text, p_password_hash text, p_caller bytea) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$
BEGIN
    IF NOT public.vantora_is_owner() AND NOT public.vantora_signed_in_as(p_caller, p_uid) THEN
        RAISE EXCEPTION 'Only its own user may change the password of an account from a staff computer;'
            ' an administrator does it with vantora-admin on the server.' USING ERRCODE = '42501';
    END IF;
    UPDATE public.accounts a SET password_hash = p_password_hash WHERE a.uid = p_uid;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    DELETE FROM public.sign_in_tokens t WHERE t.uid = p_uid;
    RETURN true;
END
$body$;

-- From a staff computer a signed-in user removes teachers' accounts (and accounts tied to
-- no record, as teachers' were before accounts were tied), never a parent's.
CREATE FUNCTION vantora_remove_account(p_uid text, p_caller bytea) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$
BEGIN
    IF NOT public.vantora_is_owner() THEN
        IF NOT public.vantora_signed_in_as(p_caller, NULL) THEN
            RAISE EXCEPTION 'Only a signed-in user may remove an account.' USING ERRCODE = '42501';
        END IF;
        IF EXISTS (SELECT 1 FROM public.account_records r WHERE r.uid = p_uid AND r.record_path NOT LIKE 'Teacher/%') THEN
            RAISE EXCEPTION 'Only a teacher''s account may be removed from a staff computer.' USING ERRCODE = '42501';
        END IF;
    END IF;
    DELETE FROM public.accounts a WHERE a.uid = p_uid;
    RETURN FOUND;
END
$body$;

-- Undoing an import removes the parents' accounts with their records. From a staff
-- computer a signed-in user may do so only once the record is gone, in the same write.
CREATE FUNCTION vantora_remove_tied_account(p_uid text, p_record text, p_caller bytea) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$
BEGIN
    IF NOT public.vantora_is_owner() THEN
        IF NOT public.vantora_signed_in_as(p_caller, NULL) THEN
            RAISE EXCEPTION 'Only a signed-in user may remove an account.' USING ERRCODE = '42501';
        END IF;
        IF EXISTS (SELECT 1 FROM public.documents d WHERE d.collection = split_part(p_record, '/', 1)
                   AND d.id = substr(p_record, length(split_part(p_record, '/', 1)) + 2)) THEN
            RAISE EXCEPTION 'From a staff computer an account is removed only with its record.' USING ERRCODE = '42501';
        END IF;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.account_records r WHERE r.uid = p_uid AND r.record_path = p_record) THEN
        RETURN false;
    END IF;
    DELETE FROM public.accounts a WHERE a.uid = p_uid;
    RETURN true;
END
$body$;

)SQL";

// The functions are created open to everyone, as PostgreSQL does: only grants open them.
constexpr const char CloseFunctionsSql[] = R"SQL(
REVOKE ALL ON FUNCTION vantora_is_owner(), vantora_signed_in_as(bytea, text),
    vantora_password_settings(text), vantora_sign_in(text, text, bytea, bytea, bigint),
    vantora_signed_in(bytea), vantora_sign_out(bytea), vantora_find_account(text),
    vantora_account_of_record(text), vantora_record_of_account(text),
    vantora_create_account(text, text, text, text, bigint, text), vantora_tie_account(text, text, bytea),
    vantora_change_password(text, text, bytea), vantora_remove_account(text, bytea),
    vantora_remove_tied_account(text, text, bytea) FROM PUBLIC;
)SQL";

// What the staff role may do; %1 is its quoted name. Tables not named here (accounts,
// sign-in tokens, ties, the initial password) stay closed to it.
constexpr const char StaffGrantsSql[] = R"SQL(
GRANT SELECT ON TABLE meta TO %1;
GRANT SELECT, INSERT, UPDATE, DELETE ON TABLE documents, field_index, search_tokens, search_variants, objects TO %1;
GRANT EXECUTE ON FUNCTION vantora_password_settings(text), vantora_sign_in(text, text, bytea, bytea, bigint),
    vantora_signed_in(bytea), vantora_sign_out(bytea), vantora_find_account(text),
    vantora_account_of_record(text), vantora_record_of_account(text),
    vantora_create_account(text, text, text, text, bigint, text), vantora_tie_account(text, text, bytea),
    vantora_change_password(text, text, bytea), vantora_remove_account(text, bytea),
    vantora_remove_tied_account(text, text, bytea) TO %1;
)SQL";

// Shared by grantToStaff(), which writes this meta row, and staffRole(), which reads it. With
// another value, staffRole() would return an empty name for databases set up before the change.
constexpr const char staffRoleKey[] = "staff_role";

} // namespace

// Returns the script without running it; the text is static, so the pointer stays valid. The role
// that runs it becomes the functions' owner and needs rights on the account tables. With
// PostgreSQL's default body checks, accounts, sign_in_tokens and account_records must exist first,
// because the LANGUAGE sql bodies are checked on creation, while documents appears only in a
// plpgsql body and is looked up when that runs. The CREATE statements have no IF NOT EXISTS, so a
// second run on the same database fails.
const char *PostgresPrivileges::accountFunctions()
{
    // Within a SECURITY DEFINER function current_user is the owner while session_user is still the
    // login role, so vantora_is_owner() lets the owner's own connections and members of its role
    // skip the token checks. Others need a token: a null p_caller never passes, and a null p_uid
    // accepts a token of any account. vantora_remove_tied_account splits the record at its first
    // slash: 'Parent/17' gives collection 'Parent', and the id starts at character 6 + 2 = 8,
    // giving '17'.
    return FunctionsSql;
}

// The revoke names each function with its argument types. A function added to accountFunctions(),
// or given other arguments, must be changed here too: a new one would stay executable by everyone,
// and an outdated signature makes the statement fail. Only PUBLIC loses its right, so grants made
// directly to the staff role survive another call. The two helper functions are closed as well and
// not granted to staff; the account functions can still call them because they run as the owner.
void PostgresPrivileges::closeFunctions(PostgresConnection &connection)
{
    connection.execScript(CloseFunctionsSql);
}

// Can be repeated for the same role, as the revoke, the grants and the upsert all accept a state
// that already holds. The role must already exist, or GRANT fails. No transaction is opened here,
// so a caller that needs all steps or none has to provide one.
void PostgresPrivileges::grantToStaff(PostgresConnection &connection, const QString &role)
{
    closeFunctions(connection);
    // GRANT takes no bound parameters, so the name has to become part of the text and must be
    // quoted as an identifier. The single arg() call fills every %1 in the script.
    const QString grants = QString::fromLatin1(StaffGrantsSql).arg(connection.quotedIdentifier(role));
    // The role name may hold characters beyond Latin-1, hence UTF-8; the temporary byte array
    // lives until the call returns.
    connection.execScript(grants.toUtf8().constData());
    // Stores the plain name, not the quoted one, since here it travels as a value. On a repeated
    // call the conflict on key replaces the old name, which leaves one row.
    connection.exec("INSERT INTO meta (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                    PostgresParams().text(QString::fromLatin1(staffRoleKey)).text(role));
}

// Gives the name last passed to grantToStaff(), or an empty string when none was recorded. There
// is at most one row, because the upsert's ON CONFLICT (key) requires key to be unique.
QString PostgresPrivileges::staffRole(PostgresConnection &connection)
{
    const PostgresResult found =
        connection.exec("SELECT value FROM meta WHERE key = $1", PostgresParams().text(QString::fromLatin1(staffRoleKey)));
    return found.rows() == 0 ? QString() : found.text(0, 0);
}

// Tells whether the connected role could create or alter the tables, taking the documents table as
// the mark of an existing schema. In an empty database the answer is the right to create in schema
// public. Otherwise it is whether the role has the rights of the table's owner without SET ROLE:
// true for the owner itself and for a superuser, false for a staff role that only holds the grants
// above.
bool PostgresPrivileges::mayChangeSchema(PostgresConnection &connection)
{
    // to_regclass() yields null for a missing table where a cast to regclass would raise an error.
    // The SELECT has no FROM, so there is exactly one row to read.
    return connection
        .exec("SELECT CASE WHEN to_regclass('public.documents') IS NULL THEN has_schema_privilege('public', 'CREATE')"
              " ELSE pg_has_role((SELECT relowner FROM pg_class WHERE oid = to_regclass('public.documents')), 'USAGE')"
              " END")
        .boolean(0, 0);
}

// Takes a finished hash, not a password. vantora_create_account copies it into an account created
// without a hash of its own, so a change here affects later accounts and leaves existing ones as
// they are. Until a row exists, creating such an account raises an error.
void PostgresPrivileges::setInitialPassword(PostgresConnection &connection, const QByteArray &passwordHash)
{
    // only_row is the primary key and its check admits only true, so the table holds one row at
    // most: the first call inserts it, and a later one conflicts on true and overwrites the hash.
    connection.exec("INSERT INTO initial_password (only_row, password_hash) VALUES (true, $1)"
                    " ON CONFLICT (only_row) DO UPDATE SET password_hash = excluded.password_hash",
                    PostgresParams().text(QString::fromLatin1(passwordHash)));
}

} // namespace vantora
